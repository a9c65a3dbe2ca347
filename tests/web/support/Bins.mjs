// Overhead bins as a finger shuts them: the bins the trace says are open, and taps on an open
// bin where its door shows until the door closes, and a whole level of bins shut until its
// result panel.
import assert from "node:assert/strict";

const MAX_TAPS_PER_BIN = 20;
const FRAMES_BETWEEN_TAPS = 6;
const MAX_BINS = 20;
export const DOOR = /^(\/Bins\/[^/]+)\/Door$/;

// The bins whose doors opened and have not closed since, by the trace.
export function openBins(phone) {
  const open = new Set();
  for (const e of phone.events) {
    if (e.event !== "anim" || !DOOR.test(e.path)) continue;
    const bin = DOOR.exec(e.path)[1];
    if (e.trigger === "DoorOpen") open.add(bin);
    else if (e.trigger === "DoorClose") open.delete(bin);
  }
  return [...open];
}

// Where a finger taps an open bin: the middle of its door as it shows, else a point the page
// finds that reaches the bin.
async function binPoint(phone, bin) {
  const door = await phone.screenBoundsOf(`${bin}/Door`);
  if (door) return { x: (door.left + door.right) / 2, y: (door.top + door.bottom) / 2 };
  return phone.tapPointOf(bin);
}

// Taps the open bin where it shows until its door closes.
export async function closeBin(phone, bin, t) {
  const door = `${bin}/Door`;
  for (let attempt = 0; attempt < MAX_TAPS_PER_BIN; ++attempt) {
    const point = attempt % 2 === 0 ? await binPoint(phone, bin) : await phone.tapPointOf(bin);
    if (point) {
      const before = phone.events.length;
      await phone.tap(point);
      await phone.frames(FRAMES_BETWEEN_TAPS);
      if (phone.events.slice(before).some((e) => e.event === "anim" && e.path === door && e.trigger === "DoorClose")) {
        t.diagnostic(`${bin}: tapped shut at ${Math.round(point.x)}, ${Math.round(point.y)}`);
        return;
      }
    } else {
      await phone.frames(FRAMES_BETWEEN_TAPS);
    }
  }
  assert.fail(`${bin} could not be tapped shut in ${MAX_TAPS_PER_BIN} taps`);
}

// Taps every bin that opens, by its door, until a result panel shows.
export async function closeEveryBin(phone) {
  let seen = 0;
  for (let bin = 0; bin < MAX_BINS; ++bin) {
    const next = await phone.waitForEvent(
      (e, index) => e.event === "panel" || (index >= seen && e.event === "anim" && e.trigger === "DoorOpen"),
      "an open bin or a result panel", 60_000);
    seen = phone.events.indexOf(next) + 1;
    if (next.event === "panel") return next;
    const closed = phone.waitForEvent((e) => e.event === "anim" && e.trigger === "DoorClose" && e.path === next.path,
      `${next.path} to close`);
    const point = await phone.tapPointOf(next.path);
    assert.ok(point, `${next.path} can be tapped`);
    await phone.tap(point);
    await closed;
  }
  assert.fail(`no result panel after ${MAX_BINS} bins`);
}
