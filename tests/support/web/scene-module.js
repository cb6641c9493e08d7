// The scene's WebAssembly module, built without SDL, as the explorer's page
// runs it: loaded with nothing to import but an exit that no frame reaches,
// and its pictures read as packed RGB.

export async function loadSceneModule(bytes) {
  const exit = (status) => {
    throw new Error(`the scene's module exited with status ${status}`);
  };
  const { instance } = await WebAssembly.instantiate(bytes, { wasi_snapshot_preview1: { proc_exit: exit } });
  instance.exports._initialize();
  return instance.exports;
}

// The module's picture at `degrees` and `move` with the extras `options`
// asks for (0: none, which is the scene's frame; 1: the steps in between;
// 2: the paths), as packed RGB from its r, g, b, a bytes.
export function pictureRgb(scene, degrees, move, options = 0) {
  const size = scene.quorvane_width() * scene.quorvane_height();
  return rgbOfRgba(new Uint8Array(scene.memory.buffer, scene.quorvane_draw_picture(degrees, move.x, move.y, options), size * 4));
}

// A frame's r, g, b, a bytes as packed RGB, as a PNG of the tool's is read.
export function rgbOfRgba(rgba) {
  const rgb = Buffer.alloc((rgba.length / 4) * 3);
  for (let i = 0; i < rgba.length / 4; ++i) rgb.set(rgba.subarray(i * 4, i * 4 + 3), i * 3);
  return rgb;
}
