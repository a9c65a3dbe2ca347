// A session recorded in the browser replays headless to the same trace: a phone stored at
// level 2 plays the whole meal-ordering level by touch with ?record=1 and wins it, saves the
// recording with the page's button, and `skyhost --headless --script` on that file writes the
// trace the page wrote, line for line, up to the moment it was saved.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, test } from "node:test";
import { GamePage } from "./support/GamePage.mjs";
import { MEAL_LEVEL, ORDERS, nextOrder, serve } from "./support/Meal.mjs";
import { seedProgress } from "./support/Progress.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { SITE } from "./support/Site.mjs";

// The native program that replays (make test builds it before the web tests).
const ROOT = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const PROGRAM = process.env.SKYHOST_PROGRAM ?? join(ROOT, "build", "app", "skyhost");

describe("a session recorded in the browser", { timeout: 300_000 }, () => {
  const session = siteAndBrowser();

  test("plays a whole meal level by touch and replays headless to the same trace", async (t) => {
    assert.ok(existsSync(PROGRAM), `${PROGRAM} is not built: make build`);
    const folder = mkdtempSync(join(tmpdir(), "skyhost-recorded-"));
    const phone = await GamePage.open(session.browser);
    try {
      // Progress as a player who won level 1 has it, saved before the recorded visit.
      await seedProgress(phone, session.site.url, { Level: MEAL_LEVEL, FTUE1: 1 });
      await phone.load(`${session.site.url}?record=1&trace=1`, { trace: false });
      await phone.startLevel();
      for (let served = 0; served < ORDERS; ++served) {
        const order = await nextOrder(phone, served);
        await serve(phone, order.dish, served, t);
      }
      const panel = await phone.waitForEvent((e) => e.event === "panel", "the meal level's result panel", 60_000);
      assert.equal(panel.name, "success");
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
      assert.ok(replayed.some((e) => e.event === "panel" && e.name === "success"), "the replay wins too");
      assert.deepEqual(replayed, recorded);
      t.diagnostic(`${replayed.length} trace lines, ${lastFrame} frames alike`);
    } finally {
      await phone.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});
