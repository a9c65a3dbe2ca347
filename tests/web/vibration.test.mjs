// The phone vibrates as the game answers in the hand, counted at `navigator.vibrate`: in each
// level kind the start tap vibrates, and in the overhead-bins level a bin tapped shut does too;
// with the game muted nothing vibrates at all.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { closeBin, openBins } from "./support/Bins.mjs";
import { GamePage } from "./support/GamePage.mjs";
import { siteAndBrowser } from "./support/Session.mjs";

const KINDS = [
  { level: 1, scene: "Boarding" },
  { level: 2, scene: "MealOrdering" },
  { level: 3, scene: "TrayService" },
  { level: 4, scene: "OverheadBins" },
];

// Every call of `navigator.vibrate` on the page, with its pattern.
function recordVibrations() {
  window.skyhostVibrations = [];
  Object.defineProperty(Navigator.prototype, "vibrate", {
    configurable: true,
    value(pattern) {
      window.skyhostVibrations.push(pattern);
      return true;
    },
  });
}

const vibrations = (phone) => phone.page.evaluate(() => window.skyhostVibrations.length);

async function openAt(session, { level, scene }) {
  const phone = await GamePage.open(session.browser, { init: recordVibrations });
  await phone.load(session.site.url, { level });
  await phone.waitForEvent((e) => e.event === "scene_activated" && e.name === scene, `the ${scene} scene`);
  return phone;
}

describe("the phone's vibration", { timeout: 300_000 }, () => {
  const session = siteAndBrowser();

  for (const kind of KINDS) {
    test(`answers the start tap of the ${kind.scene} level`, async () => {
      const phone = await openAt(session, kind);
      try {
        assert.equal(await vibrations(phone), 0, "nothing before a touch");
        await phone.startLevel();
        await phone.frames(2);
        assert.ok(await vibrations(phone) > 0, "the start tap vibrated");
        assert.deepEqual(phone.errors, []);
      } finally {
        await phone.close();
      }
    });
  }

  test("answers a bin tapped shut, and with the game muted stays still", async (t) => {
    const phone = await openAt(session, KINDS[3]);
    try {
      await phone.startLevel();
      await phone.waitForEvent((e) => e.event === "anim" && e.trigger === "DoorOpen", "a bin to open");
      const before = await vibrations(phone);
      await closeBin(phone, openBins(phone)[0], t);
      assert.ok(await vibrations(phone) > before, "the bin shut vibrated");

      await phone.tap(await phone.screenPointOf("/HUD/MuteButton"));
      await phone.waitForEvent((e) => e.event === "settings_write" && e.key === "Muted" && e.value === 1, "the mute");
      const mutedAt = phone.events.length;
      const muted = await vibrations(phone);
      const next = await phone.waitForEvent((e, index) => index >= mutedAt && e.event === "anim" && e.trigger === "DoorOpen",
        "another bin to open");
      await closeBin(phone, next.path.replace(/\/Door$/, ""), t);
      await phone.frames(2);
      assert.equal(await vibrations(phone), muted, "muted, a bin shut does not vibrate");
      assert.ok(!phone.events.slice(mutedAt).some((e) => e.event === "haptic"), "no haptic traced while muted");
    } finally {
      await phone.close();
    }
  });
});
