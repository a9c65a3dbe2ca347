// A won level outlives a browser killed outright (SIGKILL to the browser's process, as a phone's
// system ends a browser in the background) at moments from the success panel to three seconds
// after it: the same profile opened again plays the next level, every time. The save reaches the
// disk some tenths of a second after the panel, and the page reports it done then; no kill comes
// before that report, the first comes at once after it.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { closeEveryBin } from "./support/Bins.mjs";
import { GamePage, PHONE } from "./support/GamePage.mjs";
import { KillableChromium } from "./support/KillableChromium.mjs";
import { levelBarShows } from "./support/Progress.mjs";
import { serveSite } from "./support/Site.mjs";

const OVERHEAD_BINS_LEVEL = 4;
// After the success panel, and never before the page reports the save done.
const KILLED_AFTER_MS = [0, 1000, 3000];
const SAVE_POLL_MS = 5;
const LEVEL_BAR = "/HUD/LevelBar/Text";

// The game in a tab of a browser the test started: a phone's screen and touch, set up through
// the DevTools protocol since Playwright did not make the tab.
class PhoneTab extends GamePage {
  static async open(chromium, url, options) {
    const page = await chromium.context.newPage();
    const game = new PhoneTab(chromium.context, page);
    game.devtools = await chromium.context.newCDPSession(page);
    const { width, height } = PHONE.viewport;
    await game.devtools.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: true });
    await game.devtools.send("Emulation.setTouchEmulationEnabled", { enabled: true });
    await game.load(url, options);
    return game;
  }

  async tap(point) {
    const touch = (type, points) => this.devtools.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    await touch("touchStart", [{ x: point.x, y: point.y }]);
    await touch("touchEnd", []);
  }
}

describe("a browser killed after a won level", { timeout: 600_000 }, () => {
  let site;
  before(async () => { site = await serveSite(); });
  after(async () => { await site?.server.stop(); });

  for (const delay of KILLED_AFTER_MS) {
    const moment = delay === 0 ? "as soon as the save is reported done" : `${delay} ms after the success panel`;
    test(`keeps the next level when killed ${moment}`, async (t) => {
      const profile = mkdtempSync(join(tmpdir(), "skyhost-killed-"));
      let chromium = await KillableChromium.start(profile);
      try {
        const game = await PhoneTab.open(chromium, site.url, { level: OVERHEAD_BINS_LEVEL });
        await levelBarShows(game, `LEVEL ${OVERHEAD_BINS_LEVEL}`);
        await game.startLevel();
        const panel = await closeEveryBin(game);
        const panelSeen = performance.now();
        assert.equal(panel.name, "success");
        await game.page.waitForFunction(() => !Module.savingData(), null, { polling: SAVE_POLL_MS, timeout: 30_000 });
        const saved = performance.now() - panelSeen;
        t.diagnostic(`the save was reported done ${Math.round(saved)} ms after the panel`);
        await sleep(Math.max(0, delay - saved));
        await chromium.kill();

        chromium = await KillableChromium.start(profile);
        const reopened = await PhoneTab.open(chromium, site.url);
        const shown = await reopened.waitForEvent((e) => e.event === "text_set" && e.path === LEVEL_BAR, "the level bar");
        assert.equal(shown.text, `LEVEL ${OVERHEAD_BINS_LEVEL + 1}`, "the reopened game is at the next level");
        assert.deepEqual(reopened.errors, []);
      } finally {
        await chromium.kill();
        rmSync(profile, { recursive: true, force: true });
      }
    });
  }
});
