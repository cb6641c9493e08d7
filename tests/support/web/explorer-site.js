// The explorer's site, served for one test file's tests: its folder (from
// QUORVANE_EXPLORER_SITE), why its tests are skipped when none is given, and
// its server while they run (`served.server.url`).
import { after, before } from "node:test";
import { serveSite } from "./serve.js";

export function serveExplorerSite() {
  const site = process.env.QUORVANE_EXPLORER_SITE;
  const served = { site, skip: !site && "QUORVANE_EXPLORER_SITE is not set", server: null };
  before(async () => {
    if (!served.skip) served.server = await serveSite(site);
  });
  after(() => served.server?.close());
  return served;
}
