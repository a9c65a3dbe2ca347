// The boarding level played on tall phones by touch: each passenger's pass is read from the
// trace, the seat whose label matches is found through the page's look-ups, checked to show its
// label wholly on the screen and tapped with a real touch tap, until the success panel shows;
// after a reload the game comes back at LEVEL 2.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { GamePage, TALL_PHONES } from "./support/GamePage.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { SITE } from "./support/Site.mjs";

const ASSETS = join(import.meta.dirname, "..", "..", "assets");
// The placeholder boarding scene starts but has no seats to choose; the real one places them.
const boardingHasSeatsToChoose = [join(ASSETS, "scenes", "Boarding.json"),
  ...readdirSync(join(ASSETS, "templates")).map((file) => join(ASSETS, "templates", file))]
  .some((file) => readFileSync(file, "utf8").includes('"TargetArmChair"'));
const MAX_PASSENGERS = 40;
const MAX_TAPS_PER_PASS = 40;
const FRAMES_BETWEEN_TAPS = 15;
// The seat label on the pass in the attendant's hands.
const PASS_SEAT = /\/Pass\/Seat$/;

const SKIP = boardingHasSeatsToChoose ? false
  : "the boarding scene here is still the placeholder (it starts but has no seats to choose); merge the real one to play it";

describe("the boarding level", { timeout: 300_000 }, () => {
  const session = siteAndBrowser({ skip: !!SKIP });

  // The seat labels that show a pass's text: the objects other than the pass itself.
  async function seatLabelsFor(phone, pass) {
    const shown = await phone.page.evaluate((text) => Module.objectsShowing(text), pass.text);
    const passPaths = new Set(phone.events.filter((e) => e.event === "text_set" && e.text === pass.text).map((e) => e.path));
    return shown.filter((path) => !passPaths.has(path));
  }

  // The seat a pass names: of its label and the label's parents, the nearest that a tap reaches.
  async function seatPointFor(phone, pass) {
    for (const label of await seatLabelsFor(phone, pass)) {
      const parts = label.split("/").filter(Boolean);
      for (let depth = parts.length; depth >= 2; --depth) {
        const point = await phone.tapPointOf("/" + parts.slice(0, depth).join("/"));
        if (point) return point;
      }
    }
    return null;
  }

  // Taps the seat until the attendant hands the pass over (the choice is taken only once the
  // attendant has turned to the cabin; taps before that do nothing).
  async function chooseSeat(phone, pass, t) {
    for (let attempt = 0; attempt < MAX_TAPS_PER_PASS; ++attempt) {
      const point = await seatPointFor(phone, pass);
      if (point) {
        for (const label of await seatLabelsFor(phone, pass)) await phone.assertInView(label, `the label of seat ${pass.text}`);
        const before = phone.events.length;
        await phone.tap(point);
        await phone.frames(FRAMES_BETWEEN_TAPS);
        const handedOver = phone.events.slice(before).some((e) =>
          e.event === "panel" || (e.event === "anim" && e.trigger === "Destroy"));
        if (handedOver) {
          t.diagnostic(`pass ${pass.text}: seat tapped at ${Math.round(point.x)}, ${Math.round(point.y)}`);
          return;
        }
      } else {
        await phone.frames(FRAMES_BETWEEN_TAPS);
      }
    }
    assert.fail(`the seat on pass ${pass.text} could not be chosen in ${MAX_TAPS_PER_PASS} taps`);
  }

  for (const device of TALL_PHONES) test(`is won on a ${device.name} phone by tapping the seat each pass names, and a reload comes back at LEVEL 2`, { skip: SKIP }, async (t) => {
    const phone = await GamePage.open(session.browser, { phone: device });
    try {
      await phone.load(session.site.url);
      await phone.waitForEvent((e) => e.event === "scene_activated" && e.name === "Boarding", "the boarding scene");
      await phone.frames(10);
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `boarding-${device.name}-before-start`)}`);
      await phone.startLevel();
      let seen = phone.events.length;
      let result = null;
      for (let passenger = 0; passenger < MAX_PASSENGERS && !result; ++passenger) {
        const next = await phone.waitForEvent(
          (e, index) => e.event === "panel" || (index >= seen && e.event === "text_set" && PASS_SEAT.test(e.path)),
          "a pass or a result panel", 60_000);
        seen = phone.events.indexOf(next) + 1;
        if (next.event === "panel") result = next;
        else {
          if (passenger === 1) t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `boarding-${device.name}-mid-play`)}`);
          await chooseSeat(phone, next, t);
        }
      }
      assert.ok(result, "a result panel showed");
      assert.equal(result.name, "success");
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `boarding-${device.name}-success`)}`);
      await phone.waitForEvent((e) => e.event === "settings_write" && e.key === "Level" && e.value === 2, "the next level to be saved");
      await phone.waitForSaved();
      await phone.reload();
      await phone.waitForEvent((e) => e.event === "text_set" && e.path === "/HUD/LevelBar/Text" && e.text === "LEVEL 2", "LEVEL 2 on the level bar");
      await phone.frames(30);
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `boarding-${device.name}-level-2`)}`);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});
