// The built site served and Chromium started once for a block of tests, and both stopped after
// it: `const session = siteAndBrowser()` inside `describe`, then `session.site.url` and
// `session.browser` in its tests.
import { after, before } from "node:test";
import { launchChromium } from "./Chromium.mjs";
import { serveSite } from "./Site.mjs";

export function siteAndBrowser({ skip = false } = {}) {
  const session = { site: null, browser: null };
  before(async () => {
    if (skip) return;
    session.site = await serveSite();
    session.browser = await launchChromium();
  });
  after(async () => {
    await session.browser?.close();
    await session.site?.server.stop();
  });
  return session;
}
