// The scene's WebAssembly module instantiated under Node as a page gets it:
// nothing to import but an exit, which no frame reaches.
import { readFileSync } from "node:fs";

export async function loadSceneModule(file) {
  const exit = (status) => {
    throw new Error(`the scene's module exited with status ${status}`);
  };
  const { instance } = await WebAssembly.instantiate(readFileSync(file), { wasi_snapshot_preview1: { proc_exit: exit } });
  instance.exports._initialize();
  return instance.exports;
}
