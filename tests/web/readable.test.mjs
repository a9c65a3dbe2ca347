// What a player reads and carries, measured from the page on a tall and a small phone: the tray
// level's order cards (the MILK card among them), the boarding pass and the HUD read at arm's
// length (ink at least 11 CSS pixels high, 4.5:1 against what is behind it), the cards cover no
// tray table or head and no HUD element covers another or a label; a piece carried by a
// real touch drag stays under the finger in the tray and meal levels, and a piece let go where
// nobody takes it goes back with its own sound and a wobble; the meal's end card covers no seat.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { chooseSeat, PASS_SEAT } from "./support/Boarding.mjs";
import { GamePage, PHONE, PLAY_SUITE_TIMEOUT_MS } from "./support/GamePage.mjs";
import { capture, contrastRatio, describeBox, insetSides, legibility, overlap, pixelsIn } from "./support/Legibility.mjs";
import { MEAL_LEVEL, ORDERS, nextOrder, serve } from "./support/Meal.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { SITE } from "./support/Site.mjs";
import { PASSENGERS, nextRow, orderOf, pieceOf, serve as serveTray, waiting } from "./support/Tray.mjs";
import { closeBin, openBins } from "./support/Bins.mjs";

const PHONES = [
  { name: "390x844", ...PHONE },
  { name: "320x568", viewport: { width: 320, height: 568 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
];
const MIN_TEXT_HEIGHT = 11;
const MIN_TEXT_CONTRAST = 4.5;
// A picture a player must tell apart from its card (not a text): the rule for graphics.
const MIN_PICTURE_CONTRAST = 3;
const MAX_FINGER_DISTANCE = 12;
const TRAY_LEVEL = 3;
// What the HUD shows over the tray level's rows.
const TRAY_HUD = ["/HUD/LevelBar", "/HUD/MuteButton", "/HUD/Tasks"];
// The picture in a meal balloon for a dish, where its name differs.
const PICTURE_OF = { Steak: "Meat" };
const SEAT_ROWS = 10;
// The texts of the boarding pass, by object name.
const PASS_LINES = ["Title", "NameCaption", "Name", "Flight", "SeatCaption", "Seat"];

function soundsSince(phone, index) {
  return phone.events.slice(index).filter((e) => e.event === "sound").map((e) => e.name);
}

// What a play found wrong, reported all together at its end so that every figure is measured.
class Findings {
  constructor(t) {
    this.t = t;
    this.faults = [];
  }
  check(holds, fault) {
    if (!holds) this.faults.push(fault);
  }
  note(line) {
    this.t.diagnostic(line);
  }
  assertNone() {
    assert.deepEqual(this.faults, []);
  }
}

// Checks that the text at `path` reads at arm's length: its letters' ink high enough and
// contrasting enough with what is behind them.
// `box` and `picture` may be given, both taken at one earlier moment.
async function checkReadable(phone, findings, path, what, { inset = 0.2, edge = 0, box, picture } = {}) {
  box ??= await phone.screenBoundsOf(path);
  assert.ok(box, `${what} (${path}) shows`);
  const measured = legibility(await pixelsIn(phone, insetSides(box, inset, edge), picture));
  const figures = `${measured.height.toFixed(1)} px high, ${measured.contrast.toFixed(1)}:1`;
  findings.note(`${what}: ${figures}`);
  findings.check(measured.height >= MIN_TEXT_HEIGHT, `${what} is ${figures}: its letters are under ${MIN_TEXT_HEIGHT} px`);
  findings.check(measured.contrast >= MIN_TEXT_CONTRAST, `${what} is ${figures}: under ${MIN_TEXT_CONTRAST}:1 against its background`);
}

// The contrast of a picture against what it sits on: the commonest colour of the middle of the
// picture against that of the first of the shapes behind it that shows.
async function pictureContrast(phone, picture, ...behind) {
  const inner = await phone.screenBoundsOf(picture);
  let outer = null;
  for (const path of behind) outer ??= await phone.screenBoundsOf(path);
  const pictureLight = legibility(await pixelsIn(phone, insetSides(inner, 0.3, 0.3))).background;
  const cardLight = legibility(await pixelsIn(phone, insetSides(outer, 0.05, 0.05))).background;
  return contrastRatio(pictureLight, cardLight);
}

// Where the object at `path` shows on each of the page's next `frames` frames, recorded by the
// page itself so that no frame is missed; read them with `samplesTaken`.
function startSampling(phone, path, frames) {
  return phone.page.evaluate(([object, count]) => {
    window.skyhostSamples = [];
    const take = (left) => {
      if (left === 0) return;
      window.skyhostSamples.push(Module.screenPointOf(object));
      requestAnimationFrame(() => take(left - 1));
    };
    take(count);
  }, [path, frames]);
}

function samplesTaken(phone) {
  return phone.page.evaluate(() => window.skyhostSamples.filter(Boolean));
}

// Slides a finger from `from` to `to` while `shows()` gives where the body it carries is, and
// gives the farthest the point it took strayed from the finger, until `stop()` holds;
// `atTheEnd` runs when the finger has reached `to`, before it lifts.
async function farthestFromFinger(phone, from, to, shows, { stop = () => false, atTheEnd = async () => {} } = {}) {
  const before = await shows();
  const grab = { x: from.x - before.x, y: from.y - before.y };
  let farthest = 0;
  await phone.drag(from, to, {
    frames: 30,
    onMove: async (at) => {
      if (at.x === to.x && at.y === to.y) await atTheEnd();
      if (stop()) return;
      const now = await shows();
      if (now) farthest = Math.max(farthest, Math.hypot(at.x - now.x - grab.x, at.y - now.y - grab.y));
    },
  });
  return farthest;
}

async function openLevel(session, device, level, scene) {
  const phone = await GamePage.open(session.browser, { phone: device });
  await phone.load(session.site.url, { level });
  await phone.waitForEvent((e) => e.event === "scene_activated" && e.name === scene, `the ${scene} scene`);
  await phone.frames(10);
  await phone.startLevel();
  return phone;
}

// The signs of the seats a pass may name that show on the screen now: {path, box}.
async function seatSigns(phone) {
  const { width, height } = phone.page.viewportSize();
  const signs = [];
  for (let row = 1; row <= SEAT_ROWS; ++row)
    for (const letter of ["B", "C"]) {
      const path = `/Seats/Seat${row}${letter}/Sign`;
      const box = await phone.screenBoundsOf(path);
      if (box && box.right > 0 && box.left < width && box.bottom > 0 && box.top < height) signs.push({ path, box });
    }
  return signs;
}

function checkClear(findings, what, box, signs) {
  for (const sign of signs)
    findings.check(!overlap(box, sign.box), `${what} (${describeBox(box)}) covers ${sign.path} (${describeBox(sign.box)})`);
}

// The HUD elements at `paths` that show, measured by their screen bounds: none covers another
// or any of `labels` ({path, box}).
async function checkHudClear(phone, findings, paths, labels) {
  const shown = [];
  for (const path of paths) {
    const box = await phone.screenBoundsOf(path);
    if (box) shown.push({ path, box });
  }
  for (const [i, element] of shown.entries()) {
    checkClear(findings, element.path, element.box, labels);
    checkClear(findings, element.path, element.box, shown.slice(i + 1));
  }
}

describe("what a player reads and carries", { timeout: PLAY_SUITE_TIMEOUT_MS }, () => {
  const session = siteAndBrowser();

  for (const device of PHONES) {
    test(`tray service on a ${device.name} phone: the order cards read and cover no target, a carried piece stays under the finger, a refused drop is told apart`, async (t) => {
      const phone = await openLevel(session, device, TRAY_LEVEL, "TrayService");
      const findings = new Findings(t);
      try {
        await phone.waitForEvent((e) => e.event === "anim" && e.trigger === "Open" && /TrayTable$/.test(e.path), "a row's trays to open", 60_000);
        await phone.frames(40);
        const row = [];
        for (let i = 0; i < PASSENGERS; ++i) if (await phone.screenPointOf(`/Passengers/Passenger${i}/Order`)) row.push(`/Passengers/Passenger${i}`);
        assert.ok(row.length > 0, "the first row's order cards show");
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `readable-tray-${device.name}`)}`);

        for (const passenger of row) {
          const card = `${passenger}/Order`;
          await checkReadable(phone, findings, `${card}/Label`, `the order card of ${passenger}`, { inset: 0.1 });
          const picture = await pictureContrast(phone, `${card}/Icon`, `${card}/Backdrop`, `${card}/Bubble`);
          findings.note(`the picture on the card of ${passenger}: ${picture.toFixed(1)}:1`);
          findings.check(picture >= MIN_PICTURE_CONTRAST, `the picture on the card of ${passenger} is ${picture.toFixed(1)}:1 against the card`);
          const shows = await phone.screenBoundsOf(card);
          // A card may stand in front of its own passenger, never over a tray table of the row
          // (where the pieces go) or over anyone else.
          for (let i = 0; i < PASSENGERS; ++i) {
            const other = `/Passengers/Passenger${i}`;
            const parts = [...(row.includes(other) ? ["TrayTable"] : []), ...(other === passenger ? [] : ["Model/Body/Head"])];
            for (const part of parts) {
              const target = await phone.screenBoundsOf(`${other}/${part}`);
              findings.check(!target || !overlap(shows, target),
                `the order card of ${passenger} (${describeBox(shows)}) covers ${other}/${part} (${describeBox(target)})`);
            }
          }
        }

        const cards = [];
        for (const passenger of row) cards.push({ path: `${passenger}/Order`, box: await phone.screenBoundsOf(`${passenger}/Order`) });
        await checkHudClear(phone, findings, TRAY_HUD, cards);

        // The piece the first card asks for, carried up the aisle, away from every passenger.
        const word = await orderOf(phone, row[0]);
        const piece = pieceOf(word);
        const from = await phone.tapPointOf(piece);
        assert.ok(from, `the ${word} on the tray can be pressed`);
        const { width } = phone.page.viewportSize();
        const before = phone.events.length;
        const body = `${piece}/Body`;
        const farthest = await farthestFromFinger(phone, from, { x: width / 2, y: from.y - 0.15 * width },
          () => phone.screenPointOf(body), { atTheEnd: () => startSampling(phone, body, 60) });
        findings.note(`the ${word} strayed at most ${farthest.toFixed(1)} px from the finger`);
        findings.check(farthest <= MAX_FINGER_DISTANCE, `the carried ${word} strayed ${farthest.toFixed(1)} px from the finger`);

        // Let go there, it goes back with its own sound and shakes where it rests.
        await phone.frames(70);
        const settled = await phone.screenPointOf(body);
        const heard = soundsSince(phone, before);
        findings.check(heard.includes("refused") && !heard.includes("drop"), `a refused drop sounds its own way; heard ${heard.join(", ")}`);
        const back = (await samplesTaken(phone)).filter((at) => Math.hypot(at.x - settled.x, at.y - settled.y) < 20);
        const moved = Math.max(0, ...back.map((at) => Math.abs(at.x - settled.x)));
        findings.note(`the refused ${word} shook ${moved.toFixed(1)} px from where it settled`);
        findings.check(moved > 1, "the refused piece shakes as it settles");

        // Served row by row up to the passenger who asks for MILK, a white bottle on its card:
        // that card read and its picture told apart from it.
        const served = new Set();
        let milk = null;
        for (let rows = 0; rows < PASSENGERS && !milk; ++rows) {
          if (rows > 0) {
            await nextRow(phone, served);
            await phone.frames(40);
          }
          for (const bin of openBins(phone)) await closeBin(phone, bin, t);
          const waitingNow = await waiting(phone, served);
          for (const passenger of waitingNow) if ((await orderOf(phone, passenger)) === "MILK") milk = passenger;
          if (milk) break;
          for (const passenger of waitingNow) {
            await serveTray(phone, passenger, t);
            served.add(passenger);
          }
        }
        assert.ok(milk, "a passenger asks for MILK");
        await checkReadable(phone, findings, `${milk}/Order/Label`, "the MILK card", { inset: 0.1 });
        const bottle = await pictureContrast(phone, `${milk}/Order/Icon`, `${milk}/Order/Backdrop`, `${milk}/Order/Bubble`);
        findings.note(`the bottle on the MILK card: ${bottle.toFixed(1)}:1`);
        findings.check(bottle >= MIN_PICTURE_CONTRAST, `the bottle on the MILK card is ${bottle.toFixed(1)}:1 against the card`);
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `readable-tray-milk-${device.name}`)}`);
        assert.deepEqual(phone.errors, []);
        findings.assertNone();
      } finally {
        await phone.close();
      }
    });

    test(`boarding on a ${device.name} phone: the HUD and a seated passenger's emoji cover no seat sign, and the nearest signs read`, async (t) => {
      const phone = await openLevel(session, device, 1, "Boarding");
      const findings = new Findings(t);
      try {
        const pass = await phone.waitForEvent((e) => e.event === "text_set" && PASS_SEAT.test(e.path), "a pass", 60_000);
        // The attendant takes the pass at the door, then turns to the cabin.
        let signs = [];
        for (let look = 0; look < 60 && signs.length === 0; ++look) {
          await phone.frames(10);
          signs = await seatSigns(phone);
        }
        assert.ok(signs.length > 0, "seat signs show");
        await phone.frames(30);
        signs = await seatSigns(phone);
        const hud = ["/HUD/LevelBar", "/HUD/MuteButton"];
        const tutorial = (await phone.page.evaluate(() => Module.objectsShowing("TAP THE SEAT ON THE PASS")))[0];
        if (tutorial) hud.push(tutorial.split("/").slice(0, -1).join("/"));
        await checkHudClear(phone, findings, hud, signs);
        await checkReadable(phone, findings, "/HUD/LevelBar/Text", "the level bar");
        const { width } = phone.page.viewportSize();
        for (const sign of signs.filter((s) => /Seat[12][BC]/.test(s.path) && s.box.left >= 0 && s.box.right <= width))
          await checkReadable(phone, findings, `${sign.path}/Text`, `the sign ${sign.path}`, { inset: 0.1 });
        // The pass held up in the hands: every line on it, the seat the player looks for first.
        for (const line of PASS_LINES)
          await checkReadable(phone, findings, `/Attendant/Hands/Pass/${line}`, `the pass's ${line}`, { inset: 0, edge: 0 });
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `readable-boarding-${device.name}`)}`);

        await chooseSeat(phone, pass, t);
        await phone.page.waitForFunction(() => Module.screenPointOf("/EmojiHappy") !== null, null, { timeout: 30_000 });
        for (let look = 0; look < 6; ++look) {
          await phone.frames(15);
          const emoji = await phone.screenBoundsOf("/EmojiHappy");
          if (emoji) checkClear(findings, "the happy emoji", emoji, await seatSigns(phone));
        }
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `readable-boarding-emoji-${device.name}`)}`);
        assert.deepEqual(phone.errors, []);
        findings.assertNone();
      } finally {
        await phone.close();
      }
    });

    test(`meal ordering on a ${device.name} phone: the board and the HUD read, a carried dish stays under the finger, the end card covers no seat`, async (t) => {
      const phone = await openLevel(session, device, MEAL_LEVEL, "MealOrdering");
      const findings = new Findings(t);
      try {
        const order = await nextOrder(phone, 0);
        await checkReadable(phone, findings, "/HUD/LevelBar/Text", "the level bar");
        await checkReadable(phone, findings, "/OrderBoard/Counter/Text", "the order counter");
        await checkReadable(phone, findings, `${order.balloon}/${PICTURE_OF[order.dish] ?? order.dish}/Label`, "the order balloon's word");
        for (let slot = 0; slot < 4; ++slot)
          await checkReadable(phone, findings, `/OrderBoard/Seats/Slot${slot}/Seat/Label`, `seat tile ${slot}`, { inset: 0.3, edge: 0.15 });
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `readable-meal-${device.name}`)}`);

        // A press where the dish shows opens its cupboard; the next one takes the dish.
        const dish = `/Foods/${order.dish}`;
        await phone.tap(await phone.screenPointOf(dish));
        await phone.frames(40);
        const from = await phone.screenPointOf(dish);
        const to = await phone.screenPointOf("/ServingTray");
        const before = phone.events.length;
        const placed = () => soundsSince(phone, before).includes("drop");
        const farthest = await farthestFromFinger(phone, from, to, () => phone.screenPointOf(`${dish}/Body`), { stop: placed });
        findings.note(`the ${order.dish} strayed at most ${farthest.toFixed(1)} px from the finger`);
        assert.ok(placed(), `the ${order.dish} was set down on the serving tray`);
        findings.check(farthest <= MAX_FINGER_DISTANCE, `the carried ${order.dish} strayed ${farthest.toFixed(1)} px from the finger`);

        for (let served = 1; served < ORDERS; ++served) {
          const next = await nextOrder(phone, served);
          await serve(phone, next.dish, served, t);
        }
        await phone.waitForEvent((e) => e.event === "task_mark", "the level's task to be marked", 30_000);
        await phone.page.waitForFunction(() => Module.screenPointOf("/HUD/Tasks/Card/Result/Marks/Done") !== null, null, { timeout: 10_000 });
        await phone.frames(20);
        // At once, before the result panel takes the screen: where everything is, and one picture.
        const title = await phone.screenBoundsOf("/HUD/Tasks/Card/Title");
        const mark = await phone.screenBoundsOf("/HUD/Tasks/Card/Result/Marks/Done/Text");
        const picture = await capture(phone);
        const card = await phone.screenBoundsOf("/HUD/Tasks");
        const marks = await phone.screenBoundsOf("/HUD/Tasks/Card/Result/Marks/Done");
        const around = ["/OrderBoard/Seats/Slot0/Seat", "/OrderBoard/Seats/Slot1/Seat", "/OrderBoard/Seats/Slot2/Seat",
          "/OrderBoard/Seats/Slot3/Seat", "/HUD/LevelBar", "/OrderBoard/Counter", "/HUD/MuteButton"];
        for (const shown of [card, marks].filter(Boolean))
          for (const path of around) {
            const other = await phone.screenBoundsOf(path);
            findings.check(!other || !overlap(shown, other), `the end card (${describeBox(shown)}) covers ${path} (${describeBox(other)})`);
          }
        // The page plays in real time: on a machine too busy to take the picture within the few
        // seconds before the result panel, the panel is in it and the card cannot be read there.
        if (phone.events.some((e) => e.event === "panel")) {
          t.diagnostic("the result panel came before the picture: the end card's letters were not measured");
        } else {
          // The DONE mark hangs over the card's top edge: the title's middle band only.
          await checkReadable(phone, findings, "/HUD/Tasks/Card/Title", "the task card", { edge: 0.25, box: title, picture });
          await checkReadable(phone, findings, "/HUD/Tasks/Card/Result/Marks/Done/Text", "the DONE mark", { inset: 0.25, edge: 0.12, box: mark, picture });
        }
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `readable-meal-end-${device.name}`)}`);
        assert.deepEqual(phone.errors, []);
        findings.assertNone();
      } finally {
        await phone.close();
      }
    });
  }
});
