// The mid phone that the benchmark (pages.js) and its profiles (profile.js)
// load pages on: its screen, its network and its processor.
import { FIRST_FRAME, recordFrames } from "./record-frames.js";

export const PHONE = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8, cpuSlowdown: 4 };

// A fresh context (nothing cached) with the phone's screen and processor, and
// its network when `network`; `said` resolves with the console message of the
// page's first frame on screen (record-frames.js).
export async function openPhone(browser, network = true) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.addInitScript(recordFrames);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  if (network) {
    const { latency, downloadThroughput, uploadThroughput } = PHONE;
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency, downloadThroughput, uploadThroughput });
  }
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: PHONE.cpuSlowdown });
  const said = page.waitForEvent("console", { predicate: (message) => message.text().startsWith(FIRST_FRAME), timeout: 60000 });
  return { context, page, cdp, said };
}
