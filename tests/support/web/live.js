// What a screen reader hears from a page: every live region's words after
// each change of one, unless they are empty or hidden (neither is heard).
// The regions are the elements whose role or aria-live makes them one, an
// output element included unless it says aria-live="off". `where` is a page
// or a frame.

// Records from now on; gives the ids of the regions found.
export const listen = (where) =>
  where.evaluate(() => {
    const LIVE_ROLES = ["status", "alert", "log", "marquee", "timer"];
    const live = (e) =>
      e.hasAttribute("aria-live") ? e.getAttribute("aria-live") !== "off" : LIVE_ROLES.includes(e.getAttribute("role")) || (e.localName === "output" && !e.hasAttribute("role"));
    const regions = [...document.querySelectorAll("body *")].filter(live);
    window.heard = [];
    for (const region of regions)
      new MutationObserver(() => {
        const words = region.textContent.trim();
        if (words && !region.closest("[hidden]")) window.heard.push({ region: region.id, words });
      }).observe(region, { childList: true, characterData: true, subtree: true });
    return regions.map((region) => region.id);
  });

// What was heard since the last call.
export const heard = (where) => where.evaluate(() => window.heard.splice(0));
