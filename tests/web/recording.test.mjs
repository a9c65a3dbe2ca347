// A session recorded in the browser replays headless to the same trace: a phone stored at
// level 2 plays the whole meal-ordering level by touch with ?record=1, saves the recording
// with the page's button, and `skyhost --headless --script` on that file writes the trace the
// page wrote, line for line, up to the moment it was saved.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import { launchChromium } from "./support/Chromium.mjs";
import { GamePage } from "./support/GamePage.mjs";
import { seedProgress } from "./support/Progress.mjs";
import { pathsWithComponent } from "./support/SceneFile.mjs";
import { SITE, serveSite } from "./support/Site.mjs";

// The native program that replays (make test builds it before the web tests).
const ROOT = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const PROGRAM = process.env.SKYHOST_PROGRAM ?? join(ROOT, "build", "app", "skyhost");
const DISHES = pathsWithComponent("MealOrdering", "SelectableFoodObjects");
const [TRAY] = pathsWithComponent("MealOrdering", "FoodTarget");
const CUPBOARDS = pathsWithComponent("MealOrdering", "KitchenCupboard");
const DRAG_STEPS = 12;
const MAX_ROUNDS = 3;

describe("a session recorded in the browser", { timeout: 300_000 }, () => {
  let site;
  let browser;
  let folder;
  before(async () => {
    site = await serveSite();
    browser = await launchChromium();
    folder = mkdtempSync(join(tmpdir(), "skyhost-recorded-"));
  });
  after(async () => {
    await browser?.close();
    await site?.server.stop();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  // A finger pressed on `from`, slid to `to` one step a frame, and lifted there.
  async function drag(phone, cdp, from, to) {
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    await touch("touchStart", [{ x: from.x, y: from.y, id: 1 }]);
    for (let step = 1; step <= DRAG_STEPS; ++step) {
      await phone.frames(1);
      const k = step / DRAG_STEPS;
      await touch("touchMove", [{ x: from.x + (to.x - from.x) * k, y: from.y + (to.y - from.y) * k, id: 1 }]);
    }
    await phone.frames(1);
    await touch("touchEnd", []);
    await phone.frames(2);
  }

  // Opens the cupboards the dishes wait in, then drags the dishes onto the serving tray in turn
  // until the level's result panel opens.
  async function serveUntilThePanel(phone, cdp, t) {
    const panel = () => phone.events.some((e) => e.event === "panel");
    for (const door of CUPBOARDS) {
      await phone.frames(30);
      const at = await phone.tapPointOf(door);
      if (at) await phone.tap(at);
    }
    for (let round = 0; round < MAX_ROUNDS && !panel(); ++round) {
      for (const dish of DISHES) {
        await phone.frames(30);  // the next order slides in
        if (panel()) return;
        const at = await phone.tapPointOf(dish);
        const tray = await phone.screenPointOf(TRAY);
        if (!at || !tray) continue;
        await drag(phone, cdp, at, tray);
        t.diagnostic(`${dish} dragged from ${Math.round(at.x)}, ${Math.round(at.y)} to the tray`);
      }
    }
    await phone.waitForEvent((e) => e.event === "panel", "the meal level's result panel");
  }

  test("plays a whole meal level by touch and replays headless to the same trace", async (t) => {
    assert.ok(existsSync(PROGRAM), `${PROGRAM} is not built: make build`);
    assert.ok(DISHES.length >= 3 && TRAY, "the meal scene has dishes and a serving tray");
    const phone = await GamePage.open(browser);
    try {
      // Progress as a player who won level 1 has it, saved before the recorded visit.
      await seedProgress(phone, site.url, { Level: 2, FTUE1: 1 });
      await phone.load(`${site.url}?record=1&trace=1`, { trace: false });
      await phone.startLevel();
      assert.ok(phone.events.some((e) => e.event === "text_set" && e.text === "LEVEL 2"), "the meal level is level 2");
      const cdp = await phone.context.newCDPSession(phone.page);
      await serveUntilThePanel(phone, cdp, t);
      await phone.frames(10);
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "recorded-meal-panel")}`);

      const saved = phone.page.waitForEvent("download");
      await phone.page.locator("#save-recording").click();
      const download = await saved;
      assert.equal(download.suggestedFilename(), "skyhost-recording.txt");
      const recording = join(folder, "meal.txt");
      await download.saveAs(recording);
      const text = readFileSync(recording, "utf8");
      assert.match(text, /^settings FTUE1=1 Level=2$/m);
      assert.match(text, /^at [0-9.e-]+ touch-down /m, "the fingers are recorded as touches");

      const replayed = execFileSync(PROGRAM, ["--headless", "--script", recording, "--trace", "-"], { encoding: "utf8" })
        .split("\n").filter((line) => line.startsWith("{")).map((line) => JSON.parse(line));
      const lastFrame = replayed.at(-1).frame;
      const recorded = phone.events.filter((e) => e.frame <= lastFrame);
      assert.ok(replayed.some((e) => e.event === "panel"), "the replay reaches the panel too");
      assert.deepEqual(replayed, recorded);
      t.diagnostic(`${replayed.length} trace lines, ${lastFrame} frames alike`);
    } finally {
      await phone.close();
    }
  });
});
