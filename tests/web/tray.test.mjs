// The tray-service level played on tall phones by touch: an open overhead bin is tapped shut,
// and at each row the attendant stops at, the order card of every passenger there is checked to
// be wholly on the screen and read, and the piece it names is dragged by a finger from the
// attendant's tray to that passenger, until the success panel shows.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { closeBin, openBins } from "./support/Bins.mjs";
import { PLAY_SUITE_TIMEOUT_MS, TALL_PHONES } from "./support/GamePage.mjs";
import { playToSuccess } from "./support/LevelPlay.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { PASSENGERS, nextRow, serve, waiting } from "./support/Tray.mjs";

// Level 3 is the first tray-service level of the cycle.
const TRAY_LEVEL = 3;

describe("the tray-service level", { timeout: PLAY_SUITE_TIMEOUT_MS }, () => {
  const session = siteAndBrowser();

  for (const device of TALL_PHONES) {
    test(`is won on a ${device.name} phone by dragging each passenger's order to them`, (t) =>
      playToSuccess(session, device, { level: TRAY_LEVEL, scene: "TrayService", name: "tray" }, t, async (phone, picture) => {
        const served = new Set();
        while (served.size < PASSENGERS) {
          await nextRow(phone, served);
          await phone.frames(40);  // the attendant settles at the row
          // A bin left open spills on the row it hangs over: shut it first.
          for (const bin of openBins(phone)) {
            await phone.assertInView(`${bin}/Door`, "the open bin's door");
            await closeBin(phone, bin, t);
          }
          const row = await waiting(phone, served);
          assert.ok(row.length > 0, "the row's order cards show");
          for (const passenger of row) await phone.assertInView(`${passenger}/Order`, `the order card of ${passenger}`);
          if (served.size === 2) await picture();
          for (const passenger of row) {
            await serve(phone, passenger, t);
            served.add(passenger);
          }
        }
      }));
  }
});
