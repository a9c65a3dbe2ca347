// Serving the tray-service level as a finger does: the passengers whose order cards show, the
// word on a card, and a drag of the piece it names from the attendant's tray to its passenger.
import assert from "node:assert/strict";

export const PASSENGERS = 6;
const MAX_TRIES_PER_PASSENGER = 6;
// After a delivery the view turns after the piece and eases back before the next is aimed.
const FRAMES_TO_SETTLE = 70;
const WORDS = ["APPLE", "BANANA", "BURGER", "COLA", "JUICE", "MILK", "SALAD", "STEAK"];

// The passengers whose order cards show now and are not yet served.
export async function waiting(phone, served) {
  const shown = [];
  for (let i = 0; i < PASSENGERS; ++i) {
    const passenger = `/Passengers/Passenger${i}`;
    if (!served.has(passenger) && (await phone.screenPointOf(`${passenger}/Order`))) shown.push(passenger);
  }
  return shown;
}

// The word on a passenger's order card, which names the piece on the tray.
export async function orderOf(phone, passenger) {
  return phone.page.evaluate(([label, words]) => words.find((word) => Module.objectsShowing(word).includes(label)) ?? null,
    [`${passenger}/Order/Label`, WORDS]);
}

// The piece on the attendant's tray that an order card's word names.
export function pieceOf(word) {
  return `/Attendant/Tray/${word[0]}${word.slice(1).toLowerCase()}`;
}

// Waits for the next row's trays to open, with none of `served` in it.
export function nextRow(phone, served) {
  return phone.waitForEvent(
    (e) => e.event === "anim" && e.trigger === "Open" && /TrayTable$/.test(e.path) &&
      !served.has(e.path.replace(/\/TrayTable$/, "")),
    "a row's trays to open", 60_000);
}

// Drags the piece on the passenger's card to them until they clap.
export async function serve(phone, passenger, t) {
  const word = await orderOf(phone, passenger);
  assert.ok(word, `the order card of ${passenger} names a dish`);
  const piece = pieceOf(word);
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
