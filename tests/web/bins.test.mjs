// The overhead-bins level played on tall phones by touch: the door of each bin that pops open is
// checked, once fully open, to be wholly on the screen with its middle in the lower two thirds,
// within a thumb's reach, and tapped shut with a real touch tap where it shows, until the success
// panel and the rank badge show.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { DOOR, closeBin } from "./support/Bins.mjs";
import { PLAY_SUITE_TIMEOUT_MS, TALL_PHONES } from "./support/GamePage.mjs";
import { playToSuccess } from "./support/LevelPlay.mjs";
import { siteAndBrowser } from "./support/Session.mjs";

// Level 4 is the first overhead-bins level of the cycle.
const BINS_LEVEL = 4;
const BINS = 7;
// A door swings fully open in 0.35 s of game time. The page has no game clock to wait on; a frame
// moves the game by the real time since the last one (at most 0.1 s), so this long a wait moves
// it by about that much, and never more, however slowly the page draws.
const MS_TO_OPEN = 400;

describe("the overhead-bins level", { timeout: PLAY_SUITE_TIMEOUT_MS }, () => {
  const session = siteAndBrowser();

  for (const device of TALL_PHONES) {
    test(`is won on a ${device.name} phone by tapping every open bin shut`, (t) =>
      playToSuccess(session, device, { level: BINS_LEVEL, scene: "OverheadBins", name: "bins" }, t, async (phone, picture) => {
        let seen = phone.events.length;
        let closed = 0;
        for (;;) {
          const next = await phone.waitForEvent(
            (e, index) => e.event === "panel" || (index >= seen && e.event === "anim" && e.trigger === "DoorOpen"),
            "an open bin or a result panel", 60_000);
          seen = phone.events.indexOf(next) + 1;
          if (next.event === "panel") break;
          await phone.page.waitForTimeout(MS_TO_OPEN);
          await phone.frames(1);
          const door = await phone.assertInView(next.path, "the open bin's door");
          const { height } = phone.page.viewportSize();
          const middle = (door.top + door.bottom) / 2;
          assert.ok(middle >= height / 3, `${next.path} opens with its middle ${Math.round(middle)} px from the top, in the lower two thirds`);
          if (closed === 2) await picture();
          await closeBin(phone, DOOR.exec(next.path)[1], t);
          ++closed;
        }
        assert.equal(closed, BINS, "every bin popped open once and was closed");
      }, async (phone) => {
        await phone.waitForEvent((e) => e.event === "rank", "the rank badge");
        const badge = await phone.assertInView("/HUD/Rank", "the rank badge");
        const pill = await phone.assertInView("/HUD/LevelBar", "the level pill");
        assert.ok(badge.top >= pill.bottom, `the rank badge (top ${badge.top}) lies below the level pill (bottom ${pill.bottom})`);
      }));
  }
});
