// How the explorer plays while the benchmark (pages.js) and its profiles
// (profile.js) measure its frames: with every extra it draws on (the steps
// in between, the paths, the pivots and the arc; the labels are on by
// default), as its address asks for them.
export const EXTRAS = "halfway&path&pivot&arc";
