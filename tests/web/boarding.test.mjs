// The boarding level played on a phone by touch: each passenger's pass is read from the trace,
// the seat whose label matches is found through the page's look-ups and tapped with a real touch
// tap, until the success panel shows; after a reload the game comes back at LEVEL 2.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import { launchChromium } from "./support/Chromium.mjs";
import { GamePage } from "./support/GamePage.mjs";
import { SITE, serveSite } from "./support/Site.mjs";

const ASSETS = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "assets");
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
  let site;
  let browser;
  before(async () => {
    if (SKIP) return;
    site = await serveSite();
    browser = await launchChromium();
  });
  after(async () => {
    await browser?.close();
    await site?.server.stop();
  });

  // The seat a pass names: the object, other than the pass itself, that shows the pass's text,
  // and the nearest of it and its parents that a tap reaches.
  async function seatPointFor(phone, pass) {
    const shown = await phone.page.evaluate((text) => Module.objectsShowing(text), pass.text);
    const passPaths = new Set(phone.events.filter((e) => e.event === "text_set" && e.text === pass.text).map((e) => e.path));
    for (const label of shown.filter((path) => !passPaths.has(path))) {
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

  test("is won by tapping the seat each pass names, and a reload comes back at LEVEL 2", { skip: SKIP }, async (t) => {
    const phone = await GamePage.open(browser);
    try {
      await phone.load(site.url);
      await phone.startLevel();
      let seen = phone.events.length;
      let result = null;
      for (let passenger = 0; passenger < MAX_PASSENGERS && !result; ++passenger) {
        const next = await phone.waitForEvent(
          (e, index) => e.event === "panel" || (index >= seen && e.event === "text_set" && PASS_SEAT.test(e.path)),
          "a pass or a result panel", 60_000);
        seen = phone.events.indexOf(next) + 1;
        if (next.event === "panel") result = next;
        else await chooseSeat(phone, next, t);
      }
      assert.ok(result, "a result panel showed");
      assert.equal(result.name, "success");
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "boarding-success")}`);
      await phone.waitForEvent((e) => e.event === "settings_write" && e.key === "Level" && e.value === 2, "the next level to be saved");
      await phone.waitForSaved();
      await phone.reload();
      await phone.waitForEvent((e) => e.event === "text_set" && e.path === "/HUD/LevelBar/Text" && e.text === "LEVEL 2", "LEVEL 2 on the level bar");
      await phone.frames(30);
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "boarding-level-2")}`);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});
