// The meal-ordering level played on tall phones by touch: each order is read from the balloon
// that shows it, the dish and the serving tray are checked to be wholly on the screen, and the
// dish is dragged by a finger from where it shows to the tray (a shut cupboard door in front of
// it is tapped open first), until the success panel shows.
import { describe, test } from "node:test";
import { PLAY_SUITE_TIMEOUT_MS, TALL_PHONES } from "./support/GamePage.mjs";
import { playToSuccess } from "./support/LevelPlay.mjs";
import { MEAL_LEVEL, ORDERS, nextOrder, serve } from "./support/Meal.mjs";
import { siteAndBrowser } from "./support/Session.mjs";

describe("the meal-ordering level", { timeout: PLAY_SUITE_TIMEOUT_MS }, () => {
  const session = siteAndBrowser();

  for (const device of TALL_PHONES) {
    test(`is won on a ${device.name} phone by dragging each ordered dish to the tray`, (t) =>
      playToSuccess(session, device, { level: MEAL_LEVEL, scene: "MealOrdering", name: "meal" }, t, async (phone, picture) => {
        for (let served = 0; served < ORDERS; ++served) {
          const order = await nextOrder(phone, served);
          await phone.assertInView(order.balloon, "the order balloon");
          await phone.assertInView(`/Foods/${order.dish}`, `the ${order.dish} on the counter`);
          await phone.assertInView("/ServingTray", "the serving tray");
          if (served === 1) await picture();
          await serve(phone, order.dish, served, t);
        }
      }));
  }
});
