// The boarding level played on tall phones by touch: each passenger's pass is read from the
// trace, the seat whose label matches is found through the page's look-ups, its label checked to
// lie wholly on the screen, and tapped with a real touch tap, until the success panel shows;
// after a reload the game comes back at LEVEL 2. The later levels' files are held back until
// the level is won: the first download holds all the first level uses.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, test } from "node:test";
import { chooseSeat, PASS_SEAT } from "./support/Boarding.mjs";
import { GamePage, PLAY_SUITE_TIMEOUT_MS, TALL_PHONES } from "./support/GamePage.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { SITE } from "./support/Site.mjs";

const ASSETS = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "assets");
// The placeholder boarding scene starts but has no seats to choose; the real one places them.
const boardingHasSeatsToChoose = [join(ASSETS, "scenes", "Boarding.json"),
  ...readdirSync(join(ASSETS, "templates")).map((file) => join(ASSETS, "templates", file))]
  .some((file) => readFileSync(file, "utf8").includes('"TargetArmChair"'));
const MAX_PASSENGERS = 40;

const SKIP = boardingHasSeatsToChoose ? false
  : "the boarding scene here is still the placeholder (it starts but has no seats to choose); merge the real one to play it";

describe("the boarding level", { timeout: PLAY_SUITE_TIMEOUT_MS }, () => {
  const session = siteAndBrowser({ skip: !!SKIP });

  for (const device of TALL_PHONES) test(`is won on a ${device.name} phone by tapping the seat each pass names, and a reload comes back at LEVEL 2`, { skip: SKIP }, async (t) => {
    // The worker's own downloads are not routed, so there is none here.
    const phone = await GamePage.open(session.browser, { phone: { ...device, serviceWorkers: "block" } });
    let releaseLaterFiles;
    const laterFilesReleased = new Promise((resolve) => { releaseLaterFiles = resolve; });
    await phone.page.route(/\/skyhost-later\.json$/, async (route) => {
      await laterFilesReleased;
      return route.continue();
    });
    const picture = async (moment) => t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `boarding-${device.name}-${moment}`)}`);
    try {
      await phone.load(session.site.url);
      await phone.waitForEvent((e) => e.event === "scene_activated" && e.name === "Boarding", "the boarding scene");
      await phone.frames(10);
      await picture("before-start");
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
          if (passenger === 1) await picture("mid-play");
          await chooseSeat(phone, next, t);
        }
      }
      assert.ok(result, "a result panel showed");
      assert.equal(result.name, "success");
      assert.deepEqual(phone.consoleLines.filter((line) => /cannot|could not/.test(line)), [],
        "the first level played whole without the later levels' files");
      releaseLaterFiles();
      await picture("success");
      await phone.waitForEvent((e) => e.event === "settings_write" && e.key === "Level" && e.value === 2, "the next level to be saved");
      await phone.waitForSaved();
      await phone.reload();
      await phone.waitForEvent((e) => e.event === "text_set" && e.path === "/HUD/LevelBar/Text" && e.text === "LEVEL 2", "LEVEL 2 on the level bar");
      await phone.frames(30);
      await picture("level-2");
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.close();
    }
  });
});
