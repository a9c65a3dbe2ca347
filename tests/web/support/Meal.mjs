// Serving meal orders as a player does: read the order from the balloon that shows it, then
// drag the dish it asks for from where it shows to the serving tray with a finger (a shut
// cupboard door in front of it is tapped open first), until the counter moves on.
import assert from "node:assert/strict";

// Level 2 is the first meal-ordering level of the cycle.
export const MEAL_LEVEL = 2;
export const ORDERS = 3;
const BALLOONS = 4;
// What each picture in a balloon asks for, and the dish on the counter that serves it.
const DISHES = { Meat: "Steak", Burger: "Burger", Fries: "Fries", Cola: "Cola", Juice: "Juice" };
const MAX_LOOKS = 300;
const MAX_TRIES_PER_ORDER = 6;
const FRAMES_FOR_A_DOOR = 40;

// The balloon on show and the dish it asks for, once one has arrived.
async function shownOrder(phone) {
  for (let balloon = 0; balloon < BALLOONS; ++balloon)
    for (const [picture, dish] of Object.entries(DISHES)) {
      const path = `/OrderBoard/Seats/Balloon${balloon}/${picture}`;
      if (await phone.screenPointOf(path)) return { balloon: `/OrderBoard/Seats/Balloon${balloon}`, dish };
    }
  return null;
}

// Waits for the next order's balloon and lets it slide in: {balloon, dish}.
export async function nextOrder(phone, served) {
  let order = null;
  for (let look = 0; look < MAX_LOOKS && !order; ++look) {
    order = await shownOrder(phone);
    if (!order) await phone.frames(5);
  }
  assert.ok(order, `order ${served + 1} shows in a balloon`);
  await settled(phone, order.balloon);
  return order;
}

// Waits until the balloon has slid in: its screen bounds stay the same from one look to the next.
async function settled(phone, balloon) {
  let before = null;
  for (let look = 0; look < MAX_LOOKS; ++look) {
    await phone.frames(5);
    const now = JSON.stringify(await phone.screenBoundsOf(balloon));
    if (now === before) return;
    before = now;
  }
  assert.fail(`the balloon ${balloon} comes to rest`);
}

// Drags the dish to the serving tray until the counter moves on.
export async function serve(phone, dish, served, t) {
  const path = `/Foods/${dish}`;
  for (let attempt = 0; attempt < MAX_TRIES_PER_ORDER; ++attempt) {
    const from = await phone.screenPointOf(path);
    const to = await phone.screenPointOf("/ServingTray");
    assert.ok(from && to, `${dish} and the serving tray are on the screen`);
    const before = phone.events.length;
    // A press on a shut door opens it; the finger lifts and comes back for the dish.
    const grabbed = () => phone.events.slice(before).some((e) => e.event === "tap" && e.path === path);
    const dragged = await phone.drag(from, to, { onDown: grabbed });
    if (!dragged) {
      await phone.frames(FRAMES_FOR_A_DOOR);
      continue;
    }
    const counted = await phone.waitForEvent(
      (e, index) => index >= before && e.event === "text_set" && e.path === "/OrderBoard/Counter/Text" && e.text === `${served + 1} / ${ORDERS}`,
      `the counter at ${served + 1}`, 5_000).catch(() => null);
    if (counted) {
      t.diagnostic(`${dish}: dragged from ${Math.round(from.x)}, ${Math.round(from.y)} to ${Math.round(to.x)}, ${Math.round(to.y)}`);
      return;
    }
  }
  assert.fail(`${dish} could not be served in ${MAX_TRIES_PER_ORDER} tries`);
}
