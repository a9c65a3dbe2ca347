// Choosing a seat on the boarding level as a player does: read the pass in the attendant's
// hands, find the seat that shows the same label (checked to be wholly on the screen) and tap
// it with a touch, until it is taken.
import assert from "node:assert/strict";

const MAX_TAPS_PER_PASS = 40;
const FRAMES_BETWEEN_TAPS = 15;
// The seat label on the pass in the attendant's hands.
export const PASS_SEAT = /\/Pass\/Seat$/;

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

// Taps the seat on `pass` (a trace event of the pass's seat text) until the attendant hands the
// pass over (the choice is taken only once the attendant has turned to the cabin; taps before
// that do nothing).
export async function chooseSeat(phone, pass, t) {
  for (let attempt = 0; attempt < MAX_TAPS_PER_PASS; ++attempt) {
    const point = await seatPointFor(phone, pass);
    if (point) {
      // What the player reads to choose: the seat's label, wholly on the screen.
      for (const label of await seatLabelsFor(phone, pass)) await phone.assertInView(label, `the label of seat ${pass.text}`);
      const before = phone.events.length;
      await phone.tap(point);
      await phone.frames(FRAMES_BETWEEN_TAPS);
      const handedOver = phone.events.slice(before).some((e) =>
        e.event === "panel" || (e.event === "anim" && e.trigger === "Destroy"));
      if (handedOver) {
        t?.diagnostic(`pass ${pass.text}: seat tapped at ${Math.round(point.x)}, ${Math.round(point.y)}`);
        return;
      }
    } else {
      await phone.frames(FRAMES_BETWEEN_TAPS);
    }
  }
  assert.fail(`the seat on pass ${pass.text} could not be chosen in ${MAX_TAPS_PER_PASS} taps`);
}
