// The explorer as the tests open it: started once the speed is offered,
// which it is only when its module has loaded and the page is set up; until
// then, and on a page that cannot start, it stays disabled. (Play may stay
// disabled after the start: a lesson holds the time while it asks.)
import { openPage } from "./browser.js";

// What shows that the explorer has started.
export const STARTED = "#speed:enabled";

// Waits until the explorer in `where` (a page, a frame or a frame locator)
// has started; `options` are Playwright's waitFor options (a timeout).
export const whenStarted = (where, options) => where.locator(STARTED).waitFor(options);

// The explorer at `address`, in a page of `options` (openPage's) that
// `browser` (a browser or a context) opens, once it has started.
export async function openExplorer(browser, address, options) {
  const opened = await openPage(browser, address, options);
  await whenStarted(opened.page);
  return opened;
}
