// The game's sound on a phone: no audio before the player touches the page, audio running
// and heard from the first tap (under full scale), the mute button silencing it at once, the
// mute kept over a reload (a silent game that shows it is muted), and unmuting bringing the
// music back.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { GamePage } from "./support/GamePage.mjs";
import { SITE } from "./support/Site.mjs";
import { siteAndBrowser } from "./support/Session.mjs";

const MUTE = "/HUD/MuteButton";
const WAIT_MS = 30_000;
// Eight of the page's audio blocks (2048 samples each, about 0.35 s): more than a beat of the music.
const BLOCKS_TO_HEAR = 8 * 2048;

describe("the game's sound", { timeout: 300_000 }, () => {
  const session = siteAndBrowser();

  // The loudest sample the page's audio played over the next two blocks.
  async function loudestHeard(phone) {
    const start = await phone.page.evaluate(() => Module.soundState().framesPlayed);
    await phone.page.waitForFunction((until) => Module.soundState().framesPlayed >= until, start + BLOCKS_TO_HEAR,
      { timeout: WAIT_MS, polling: 50 });
    // The look above emptied the peak; this one reads what came since.
    await phone.page.waitForFunction((until) => {
      const state = Module.soundState();
      window.skyhostPeak = Math.max(window.skyhostPeak ?? 0, state.loudest);
      return state.framesPlayed >= until;
    }, start + 2 * BLOCKS_TO_HEAR, { timeout: WAIT_MS, polling: 50 });
    return phone.page.evaluate(() => {
      const peak = window.skyhostPeak;
      window.skyhostPeak = 0;
      return peak;
    });
  }

  async function tapMute(phone, muted) {
    const before = phone.events.length;
    await phone.tap(await phone.screenPointOf(MUTE));
    await phone.waitForEvent((e, index) => index >= before && e.event === "settings_write" && e.key === "Muted" &&
      e.value === (muted ? 1 : 0), `the mute to be stored as ${muted ? 1 : 0}`);
  }

  test("starts with the first tap, mutes at once, stays muted after a reload and unmutes", async (t) => {
    const phone = await GamePage.open(session.browser);
    try {
      await phone.load(session.site.url);
      await phone.frames(10);
      assert.equal(await phone.page.evaluate(() => Module.soundState().running), false, "no audio before a touch");

      await phone.startLevel();
      await phone.page.waitForFunction(() => Module.soundState().running, null, { timeout: WAIT_MS });
      assert.ok(phone.events.some((e) => e.event === "sound" && e.name === "music"), "the music was played");
      assert.ok(phone.events.some((e) => e.event === "sound" && e.name === "click"), "the tap was a button press");
      const heard = await loudestHeard(phone);
      assert.ok(heard > 0.01, "music is heard after the first tap");
      // The page plays the same mastered mix as the desktop: under the mixer's ceiling of 0.9.
      assert.ok(heard <= 0.9, `under full scale: ${heard}`);

      await tapMute(phone, true);
      assert.equal(await loudestHeard(phone), 0, "muted, nothing is heard");
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "sound-muted")}`);

      await phone.waitForSaved();
      await phone.reload();
      const sinceReload = phone.events.length;
      await phone.startLevel();
      await phone.page.waitForFunction(() => Module.soundState().running, null, { timeout: WAIT_MS });
      assert.equal(await loudestHeard(phone), 0, "a muted game stays silent after a reload");
      assert.ok(!phone.events.slice(sinceReload).some((e) => e.event === "sound"), "no sound was played");
      const crossed = await phone.page.evaluate(() => Module.objectsShowing("x"));
      assert.ok(crossed.some((path) => path.startsWith(`${MUTE}/SoundOff`)), `the button shows it is muted: ${crossed}`);

      await tapMute(phone, false);
      await phone.waitForEvent((e, index) => index >= sinceReload && e.event === "sound" && e.name === "music",
        "the music to come back");
      assert.ok(await loudestHeard(phone) > 0.01, "unmuted, the music is heard again");
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "sound-on")}`);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});
