// The overhead-bins level played on tall phones by touch: the door of each bin that pops open is
// checked to be wholly on the screen and tapped shut with a real touch tap where it shows, until the
// success panel and the rank badge show.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { GamePage, TALL_PHONES } from "./support/GamePage.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { SITE } from "./support/Site.mjs";

// Level 4 is the first overhead-bins level of the cycle.
const BINS_LEVEL = 4;
const BINS = 7;
const MAX_TAPS_PER_BIN = 20;
const FRAMES_BETWEEN_TAPS = 6;
const DOOR = /^(\/Bins\/[^/]+)\/Door$/;

describe("the overhead-bins level", { timeout: 300_000 }, () => {
  const session = siteAndBrowser();

  // Where a finger taps an open bin: the middle of its door as it shows, else a point the page
  // finds that reaches the bin.
  async function binPoint(phone, bin) {
    const door = await phone.screenBoundsOf(`${bin}/Door`);
    if (door) return { x: (door.left + door.right) / 2, y: (door.top + door.bottom) / 2 };
    return phone.tapPointOf(bin);
  }

  // Taps the open bin where it shows until its door closes.
  async function closeBin(phone, bin, t) {
    const door = `${bin}/Door`;
    for (let attempt = 0; attempt < MAX_TAPS_PER_BIN; ++attempt) {
      const point = attempt % 2 === 0 ? await binPoint(phone, bin) : await phone.tapPointOf(bin);
      if (point) {
        const before = phone.events.length;
        await phone.tap(point);
        await phone.frames(FRAMES_BETWEEN_TAPS);
        if (phone.events.slice(before).some((e) => e.event === "anim" && e.path === door && e.trigger === "DoorClose")) {
          t.diagnostic(`${bin}: tapped shut at ${Math.round(point.x)}, ${Math.round(point.y)}`);
          return;
        }
      } else {
        await phone.frames(FRAMES_BETWEEN_TAPS);
      }
    }
    assert.fail(`${bin} could not be tapped shut in ${MAX_TAPS_PER_BIN} taps`);
  }

  for (const device of TALL_PHONES) {
    test(`is won on a ${device.name} phone by tapping every open bin shut`, async (t) => {
      const phone = await GamePage.open(session.browser, { phone: device });
      try {
        await phone.load(session.site.url, { level: BINS_LEVEL });
        await phone.waitForEvent((e) => e.event === "scene_activated" && e.name === "OverheadBins", "the bins scene");
        await phone.frames(10);
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `bins-${device.name}-before-start`)}`);
        await phone.startLevel();
        let seen = phone.events.length;
        let closed = 0;
        let result = null;
        while (!result) {
          const next = await phone.waitForEvent(
            (e, index) => e.event === "panel" || (index >= seen && e.event === "anim" && e.trigger === "DoorOpen"),
            "an open bin or a result panel", 60_000);
          seen = phone.events.indexOf(next) + 1;
          if (next.event === "panel") {
            result = next;
            break;
          }
          const bin = DOOR.exec(next.path)[1];
          await phone.frames(2);
          await phone.assertInView(next.path, "the open bin's door");
          if (closed === 2) t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `bins-${device.name}-mid-play`)}`);
          await closeBin(phone, bin, t);
          ++closed;
        }
        assert.equal(result.name, "success");
        assert.equal(closed, BINS, "every bin popped open once and was closed");
        await phone.waitForEvent((e) => e.event === "rank", "the rank badge");
        await phone.frames(30);
        const badge = await phone.assertInView("/HUD/Rank", "the rank badge");
        const pill = await phone.assertInView("/HUD/LevelBar", "the level pill");
        assert.ok(badge.top >= pill.bottom, `the rank badge (top ${badge.top}) lies below the level pill (bottom ${pill.bottom})`);
        await phone.assertInView("/HUD/FullscreenSuccess/Continue", "the continue button");
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `bins-${device.name}-success`)}`);
        assert.deepEqual(phone.errors, []);
      } finally {
        await phone.close();
      }
    });
  }
});
