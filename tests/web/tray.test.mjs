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

// Level 3 is the first tray-service level of the cycle.
const TRAY_LEVEL = 3;
const PASSENGERS = 6;
const MAX_TRIES_PER_PASSENGER = 6;
// After a delivery the view turns after the piece and eases back before the next is aimed.
const FRAMES_TO_SETTLE = 70;

describe("the tray-service level", { timeout: PLAY_SUITE_TIMEOUT_MS }, () => {
  const session = siteAndBrowser();

  // The passengers whose order cards show now and are not yet served.
  async function waiting(phone, served) {
    const shown = [];
    for (let i = 0; i < PASSENGERS; ++i) {
      const passenger = `/Passengers/Passenger${i}`;
      if (!served.has(passenger) && (await phone.screenPointOf(`${passenger}/Order`))) shown.push(passenger);
    }
    return shown;
  }

  // The word on a passenger's order card, which names the piece on the tray.
  async function orderOf(phone, passenger) {
    return phone.page.evaluate((label) => {
      for (const word of ["APPLE", "BANANA", "BURGER", "COLA", "JUICE", "MILK", "SALAD", "STEAK"])
        if (Module.objectsShowing(word).includes(label)) return word;
      return null;
    }, `${passenger}/Order/Label`);
  }

  async function serve(phone, passenger, t) {
    const word = await orderOf(phone, passenger);
    assert.ok(word, `the order card of ${passenger} names a dish`);
    const piece = `/Attendant/Tray/${word[0]}${word.slice(1).toLowerCase()}`;
    for (let attempt = 0; attempt < MAX_TRIES_PER_PASSENGER; ++attempt) {
      // A finger presses where the piece shows: its middle, or its top when a taller piece
      // in front hides the rest.
      const shows = await phone.screenBoundsOf(piece);
      const to = await phone.screenPointOf(`${passenger}/Target`);
      if (shows && to) {
        const x = (shows.left + shows.right) / 2;
        const from = { x, y: attempt % 2 === 0 ? (shows.top + shows.bottom) / 2 : shows.top + 0.25 * (shows.bottom - shows.top) };
        const before = phone.events.length;
        await phone.drag(from, to, { frames: 30 });
        const clapped = await phone.waitForEvent(
          (e, index) => index >= before && e.event === "anim" && e.path === `${passenger}/Model` && e.trigger === "Clap",
          `${passenger} to clap`, 3_000).catch(() => null);
        await phone.frames(FRAMES_TO_SETTLE);
        if (clapped) {
          t.diagnostic(`${word} to ${passenger}: dragged from ${Math.round(from.x)}, ${Math.round(from.y)} to ${Math.round(to.x)}, ${Math.round(to.y)}`);
          return;
        }
      } else {
        await phone.frames(10);
      }
    }
    assert.fail(`${word} could not be served to ${passenger} in ${MAX_TRIES_PER_PASSENGER} tries`);
  }

  for (const device of TALL_PHONES) {
    test(`is won on a ${device.name} phone by dragging each passenger's order to them`, (t) =>
      playToSuccess(session, device, { level: TRAY_LEVEL, scene: "TrayService", name: "tray" }, t, async (phone, picture) => {
        const served = new Set();
        while (served.size < PASSENGERS) {
          await phone.waitForEvent(
            (e) => e.event === "anim" && e.trigger === "Open" && /TrayTable$/.test(e.path) &&
              !served.has(e.path.replace(/\/TrayTable$/, "")),
            "a row's trays to open", 60_000);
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
