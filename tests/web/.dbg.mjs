import { openPage, withBrowser } from "../support/web/browser.js";
import { serveSite } from "../support/web/serve.js";
const server = await serveSite(process.env.QUORVANE_EXPLORER_SITE);
await withBrowser(async (browser) => {
  const { page } = await openPage(browser, `${server.url}?lang=de&angle=60&paused`, { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.locator("#play:enabled").waitFor();
  console.log(await page.evaluate(() => ["stage", "picture", "canvas", "bar", "steps", "why"].map((id) => { const e = id === "canvas" ? document.querySelector("canvas") : document.getElementById(id); const r = e.getBoundingClientRect(); const st = getComputedStyle(e); return `${id} ${r.top} ${r.height} ${st.marginTop} ${st.marginBottom}`; }).concat([innerHeight, scrollY])));
});
server.close();
