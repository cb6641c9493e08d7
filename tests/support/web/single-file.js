// A page's single file as a reader opens it from disk: alone in a folder of
// its own, so that nothing beside it could be loaded, in a page that refuses
// every request to the network.
import { copyFileSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { pathToFileURL } from "node:url";

// Chromium's flag by which no host name resolves: nothing could be fetched
// from anywhere, whatever a page asks for.
export const NO_NAMES = ["--host-resolver-rules=MAP * ~NOTFOUND"];

// `file` copied alone into a folder of its own; `body` gets the copy's
// file:// address. The folder is removed after.
export async function aloneInFolder(file, body) {
  const dir = mkdtempSync(join(tmpdir(), "quorvane-one-file-"));
  try {
    const copy = join(dir, basename(file));
    copyFileSync(file, copy);
    return await body(pathToFileURL(copy).href);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A page of `browser` (Playwright's page `options`) in which every request
// to the network is refused, and what goes wrong in it: its errors, and each
// request for anything but the file at `url` itself (with any query) or a
// data: address.
export async function offlinePage(browser, url, options) {
  const page = await browser.newPage(options);
  const problems = [];
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("request", (request) => {
    const asked = request.url();
    if (asked.split(/[?#]/)[0] !== url && !asked.startsWith("data:")) problems.push(`request: ${asked}`);
  });
  await page.route(/^(https?|wss?|ftp):/, (route) => route.abort());
  return { page, problems };
}
