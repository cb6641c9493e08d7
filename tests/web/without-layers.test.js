// The explorer builds and runs without its layers (layers.js): its modules
// and style bundled from a copy of web/explorer with no lesson/ folder and
// an empty list of layers, beside the built site's page, module and words.
// It starts, draws the module's picture, offers the move's handle, and keeps
// its state in the address, leaving a lesson's parameter as it found it.
//   QUORVANE_EXPLORER_SITE=build-explorer/site node --test without-layers.test.js
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { openPage, withBrowser } from "../support/web/browser.js";
import { serveSite } from "../support/web/serve.js";

const built = process.env.QUORVANE_EXPLORER_SITE;
const skip = !built && "QUORVANE_EXPLORER_SITE is not set";
const web = fileURLToPath(new URL("../../web/", import.meta.url));
const esbuild = join(web, "node_modules", ".bin", "esbuild");

const copy = { dir: null, site: null, server: null, wasm: null };

// The copy's site: the built one's files, its script and style bundled as the
// build bundles them (cmake/pages.cmake), from the copy.
before(async () => {
  if (skip) return;
  copy.dir = mkdtempSync(join(tmpdir(), "quorvane-without-layers-"));
  const source = join(copy.dir, "web");
  for (const shared of ["shared.js", "base.css"]) cpSync(join(web, shared), join(source, shared));
  cpSync(join(web, "explorer"), join(source, "explorer"), { recursive: true, filter: (path) => !path.startsWith(join(web, "explorer", "lesson")) });
  writeFileSync(join(source, "explorer", "layers.js"), "export const LAYERS = [];\n");
  writeFileSync(join(source, "explorer", "layers.css"), "/* No layers. */\n");
  copy.site = join(copy.dir, "site");
  cpSync(built, copy.site, { recursive: true });
  copy.wasm = readdirSync(built).find((name) => name.endsWith(".wasm"));
  const bundle = (entry, out, options = []) =>
    execFileSync(esbuild, [join(source, "explorer", entry), "--bundle", "--minify", "--log-level=warning", ...options, `--outfile=${join(copy.site, out)}`]);
  bundle("first.js", "explorer.js", ["--format=iife", `--define:quorvaneExplorerWasm="${copy.wasm}"`]);
  bundle("explorer.css", "explorer.css");
  copy.server = await serveSite(copy.site);
});
after(() => {
  copy.server?.close();
  if (copy.dir) rmSync(copy.dir, { recursive: true, force: true });
});

// The module's own picture at `angle` with the scene's move and no extras.
async function modulePicture(angle) {
  const { instance } = await WebAssembly.instantiate(readFileSync(join(built, copy.wasm)), { wasi_snapshot_preview1: { proc_exit() {} } });
  const scene = instance.exports;
  scene._initialize();
  const [width, height] = [scene.quorvane_width(), scene.quorvane_height()];
  const at = scene.quorvane_draw_picture(angle, scene.quorvane_move_x(), scene.quorvane_move_y(), 0);
  return { width, height, bytes: Buffer.from(new Uint8Array(scene.memory.buffer, at, width * height * 4)) };
}

test("without its layers the explorer has none of the lesson, starts, draws the module's picture and keeps its address", { skip }, () =>
  withBrowser(async (browser) => {
    for (const file of ["explorer.js", "explorer.css"])
      assert.doesNotMatch(readFileSync(join(copy.site, file), "utf8"), /lesson-(counter|mark)/, `${file} holds the lesson`);
    const { page, problems } = await openPage(browser, `${copy.server.url}?angle=30&paused&labels=off&lesson=2`, { viewport: { width: 1920, height: 1200 } });
    await page.locator("#play:enabled").waitFor();
    assert.equal(await page.locator("#lesson").isHidden(), true, "a lesson's panel is shown");
    assert.equal(await page.locator("#move-handle").isHidden(), false, "the move's handle is held back");

    const picture = await modulePicture(30);
    const shown = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return { width: canvas.width, height: canvas.height, bytes: [...canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data] };
    });
    assert.deepEqual([shown.width, shown.height], [picture.width, picture.height]);
    assert.ok(Buffer.from(shown.bytes).equals(picture.bytes), "the canvas is not the module's picture at 30°");

    await page.locator("#forward").click();
    await page.waitForFunction(() => new URLSearchParams(location.search).get("angle") === "31");
    const address = await page.evaluate(() => location.search);
    assert.match(address, /[?&]lesson=2(&|$)/, "the lesson's parameter, no layer's here, is not kept as it was");
    await page.reload();
    await page.locator("#play:enabled").waitFor();
    assert.equal(await page.evaluate(() => location.search), address, "the address opened again is not the one kept");
    assert.equal(await page.locator("#angle-slider").inputValue(), "31");
    assert.deepEqual(problems, []);
  }));
