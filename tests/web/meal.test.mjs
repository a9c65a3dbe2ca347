// The meal-ordering level played on tall phones by touch: each order is read from the balloon
// that shows it, the dish and the serving tray are checked to be wholly on the screen, and the
// dish is dragged by a finger from where it shows to the tray (a shut cupboard door in front of
// it is tapped open first), until the success panel shows.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { TALL_PHONES } from "./support/GamePage.mjs";
import { playToSuccess } from "./support/LevelPlay.mjs";
import { siteAndBrowser } from "./support/Session.mjs";

// Level 2 is the first meal-ordering level of the cycle.
const MEAL_LEVEL = 2;
const ORDERS = 3;
const BALLOONS = 4;
// What each picture in a balloon asks for, and the dish on the counter that serves it.
const DISHES = { Meat: "Steak", Burger: "Burger", Fries: "Fries", Cola: "Cola", Juice: "Juice" };
const MAX_TRIES_PER_ORDER = 6;
const FRAMES_FOR_A_DOOR = 40;

describe("the meal-ordering level", { timeout: 300_000 }, () => {
  const session = siteAndBrowser();

  // The balloon on show and the dish it asks for, once one has arrived.
  async function shownOrder(phone) {
    for (let balloon = 0; balloon < BALLOONS; ++balloon)
      for (const [picture, dish] of Object.entries(DISHES)) {
        const path = `/OrderBoard/Seats/Balloon${balloon}/${picture}`;
        if (await phone.screenPointOf(path)) return { balloon: `/OrderBoard/Seats/Balloon${balloon}`, dish };
      }
    return null;
  }

  // Drags the dish to the serving tray until the counter moves on.
  async function serve(phone, dish, served, t) {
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

  for (const device of TALL_PHONES) {
    test(`is won on a ${device.name} phone by dragging each ordered dish to the tray`, (t) =>
      playToSuccess(session, device, { level: MEAL_LEVEL, scene: "MealOrdering", name: "meal" }, t, async (phone, picture) => {
        for (let served = 0; served < ORDERS; ++served) {
          let order = null;
          for (let look = 0; look < 300 && !order; ++look) {
            order = await shownOrder(phone);
            if (!order) await phone.frames(5);
          }
          assert.ok(order, `order ${served + 1} shows in a balloon`);
          await phone.frames(30);  // the balloon slides in
          await phone.assertInView(order.balloon, "the order balloon");
          await phone.assertInView(`/Foods/${order.dish}`, `the ${order.dish} on the counter`);
          await phone.assertInView("/ServingTray", "the serving tray");
          if (served === 1) await picture();
          await serve(phone, order.dish, served, t);
        }
      }));
  }
});
