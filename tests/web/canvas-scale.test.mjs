// The drawing buffer of a phone at device scale 3 follows the scale only up to the cap (2
// unless the page's `?maxscale=` says), and the page stays right with it: the look-ups give the
// same CSS pixels as with the full scale, and a touch tap on the speaker button lands on it, at
// twice its CSS pixels in the game's screen.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { GamePage, PHONE } from "./support/GamePage.mjs";
import { siteAndBrowser } from "./support/Session.mjs";

const SCALE_3 = { ...PHONE, deviceScaleFactor: 3 };
const LEVEL_BAR = "/HUD/LevelBar";
const MUTE = "/HUD/MuteButton";

describe("the canvas on a phone at device scale 3", { timeout: 240_000 }, () => {
  const session = siteAndBrowser();

  // The drawing buffer's size and where the level bar shows, on a page opened at `query`.
  async function measure(query, play = async () => {}) {
    const phone = await GamePage.open(session.browser, { phone: SCALE_3 });
    try {
      await phone.page.goto(`${session.site.url}?trace=1&${query}`);
      await phone.waitForFirstFrame();
      await phone.waitForEvent((e) => e.event === "scene_activated" && e.name === "Boarding", "the boarding scene");
      await phone.page.waitForFunction((path) => Module.screenBoundsOf(path) !== null, LEVEL_BAR);
      const buffer = await phone.page.evaluate(() => ({ width: Module.canvas.width, height: Module.canvas.height }));
      const bar = await phone.screenBoundsOf(LEVEL_BAR);
      await play(phone);
      assert.deepEqual(phone.errors, []);
      return { buffer, bar };
    } finally {
      await phone.close();
    }
  }

  test("draws at scale 2, where the look-ups and a touch tap still land where things show", async (t) => {
    const full = await measure("maxscale=3");
    assert.deepEqual(full.buffer, { width: 1170, height: 2532 }, "?maxscale=3 lets it follow the device");
    const capped = await measure("", async (phone) => {
      const at = await phone.screenPointOf(MUTE);
      await phone.tap(at);
      const tap = await phone.waitForEvent((e) => e.event === "tap", "the tap in the trace");
      assert.ok(tap.path?.startsWith(MUTE), `the tap reached ${tap.path}, not the speaker button`);
      // A touch lands on a whole CSS pixel: two drawable pixels at scale 2.
      assert.ok(Math.abs(tap.x - 2 * at.x) <= 2 && Math.abs(tap.y - 2 * at.y) <= 2,
        `tapped at ${at.x}, ${at.y} CSS pixels, the game saw ${tap.x}, ${tap.y}`);
      await phone.waitForEvent((e) => e.event === "settings_write" && e.key === "Muted" && e.value === 1, "the mute stored");
    });
    assert.deepEqual(capped.buffer, { width: 780, height: 1688 });
    for (const side of ["left", "top", "right", "bottom"])
      assert.ok(Math.abs(capped.bar[side] - full.bar[side]) <= 1,
        `the level bar's ${side} edge: ${capped.bar[side]} CSS pixels capped, ${full.bar[side]} at the full scale`);
    t.diagnostic(`the level bar at ${["left", "top", "right", "bottom"].map((s) => Math.round(capped.bar[s])).join(", ")} either way`);
  });
});
