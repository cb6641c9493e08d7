// What the explorer may weigh, for the browser test that holds it there and
// the benchmark that reports it. The single file carries four languages'
// words of the explorer, its lesson, its worksheet, the teacher's copy and
// page, and its chain view: most of its weight.
export const WEIGHTS = { singleFileKb: 265, wasmKb: 40 };
