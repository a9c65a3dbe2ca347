// The player's saves in the browser: the next level survives closing the tab right after the
// success panel; of the two stores the newer save is played; a stored value that cannot be read
// costs only itself (the page says so once, and the damaged text is kept for good); a saved game
// that cannot be read is never overwritten (the page says so, and a read that fails once is
// tried again); a game saved by an earlier build is taken over; analytics that cannot be stored
// never cost the progress.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { closeEveryBin } from "./support/Bins.mjs";
import { chooseSeat, PASS_SEAT } from "./support/Boarding.mjs";
import { GamePage } from "./support/GamePage.mjs";
import { lastingProgress, levelBarShows, PROGRESS_KEY, seedProgress, WRITES_KEY } from "./support/Progress.mjs";
import { siteAndBrowser } from "./support/Session.mjs";

const OVERHEAD_BINS_LEVEL = 4;
const MUTE = "/HUD/MuteButton";

// Scripts a page runs before the game, breaking one store as a browser may.
const REFUSE_READING = () => {
  Storage.prototype.getItem = () => { throw new DOMException("the store is locked", "UnknownError"); };
};
const REFUSE_FIRST_READ = () => {
  const getItem = Storage.prototype.getItem;
  let refused = false;
  Storage.prototype.getItem = function (...args) {
    if (!refused) {
      refused = true;
      throw new DOMException("the store is busy", "UnknownError");
    }
    return getItem.apply(this, args);
  };
};
const ANALYTICS_STORE_FULL = () => {
  IDBObjectStore.prototype.put = () => { throw new DOMException("the disk is full", "QuotaExceededError"); };
};

describe("the player's saves", { timeout: 300_000 }, () => {
  const session = siteAndBrowser();

  // A saved game as builds before kept it: the whole folder in IndexedDB, one record a file.
  async function seedEarlierBuildsProgress(phone, settings) {
    await phone.page.goto(`${session.site.url}icon-192.png`);
    await phone.page.evaluate((text) => new Promise((resolve, reject) => {
      const request = indexedDB.open("/data", 21);
      request.onupgradeneeded = () => request.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp");
      request.onerror = () => reject(request.error);
      request.onsuccess = () => {
        const writing = request.result.transaction("FILE_DATA", "readwrite");
        const file = { timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) };
        writing.objectStore("FILE_DATA").put(file, "/data/settings.json");
        writing.oncomplete = () => { request.result.close(); resolve(); };
        writing.onabort = () => reject(writing.error);
      };
    }), JSON.stringify(settings));
  }

  // What the store holds, read past any broken reading the page was given.
  function storedProgress(phone) {
    return phone.page.evaluate((key) => JSON.parse(localStorage[key] ?? "null"), PROGRESS_KEY);
  }

  // Another visit in the same browser (same storage), with `init` run before the game.
  async function visit(phone, { init } = {}) {
    const page = await phone.context.newPage();
    if (init) await page.addInitScript(init);
    const next = new GamePage(phone.context, page);
    await next.load(session.site.url);
    return next;
  }

  // The stored write counter of local storage.
  function localWrites(phone) {
    return phone.page.evaluate((key) => Number(localStorage[key]), WRITES_KEY);
  }

  // Taps the speaker button once it shows and waits for the choice to reach both stores.
  async function tapMute(phone) {
    const before = phone.events.length;
    await phone.tapButton(MUTE);
    await phone.waitForEvent((e, index) => index >= before && e.event === "settings_write" && e.key === "Muted",
      "the mute to be stored");
    await phone.waitForSaved();
  }

  // Starts the boarding level and seats its first passenger, which marks the first tutorial seen.
  async function seatFirstPassenger(phone) {
    await phone.startLevel();
    const pass = await phone.waitForEvent((e) => e.event === "text_set" && PASS_SEAT.test(e.path), "the first pass");
    await chooseSeat(phone, pass);
    return phone.waitForEvent((e) => e.event === "settings_write" && e.key === "FTUE1", "the first tutorial to be marked seen");
  }

  test("keeps the next level when the tab is closed right after the success panel", async () => {
    const phone = await GamePage.open(session.browser);
    try {
      await seedProgress(phone, session.site.url, { Level: OVERHEAD_BINS_LEVEL });
      await phone.load(session.site.url);
      await levelBarShows(phone, `LEVEL ${OVERHEAD_BINS_LEVEL}`);
      await phone.startLevel();
      const panel = await closeEveryBin(phone);
      assert.equal(panel.name, "success");
      await phone.page.close();  // at once: no wait for anything to be saved

      const again = await visit(phone);
      await levelBarShows(again, `LEVEL ${OVERHEAD_BINS_LEVEL + 1}`);
      assert.deepEqual(again.errors, []);
    } finally {
      await phone.close();
    }
  });

  test("plays the newer of the two stored saves, and counts on from it", async () => {
    const cases = [
      { name: "IndexedDB newer (local storage lost its last writes)", local: 3, localWrites: 5, lasting: 6, lastingWrites: 9, shown: 6 },
      { name: "local storage newer (IndexedDB refused a write)", local: 8, localWrites: 10, lasting: 6, lastingWrites: 9, shown: 8 },
    ];
    for (const c of cases) {
      const phone = await GamePage.open(session.browser);
      try {
        await seedProgress(phone, session.site.url, { Level: c.local },
          { writes: c.localWrites, lasting: { settings: { Level: c.lasting }, writes: c.lastingWrites } });
        await phone.load(session.site.url);
        await levelBarShows(phone, `LEVEL ${c.shown}`);
        await tapMute(phone);
        const { progress } = await lastingProgress(phone);
        const { Level, Muted } = JSON.parse(progress.text);
        assert.deepEqual({ Level, Muted }, { Level: c.shown, Muted: 1 }, c.name);
        const localText = await phone.page.evaluate((key) => localStorage[key], PROGRESS_KEY);
        assert.equal(progress.text, localText, "both stores hold the same");
        assert.equal(await localWrites(phone), progress.writes, "both stores count alike");
        assert.ok(progress.writes > Math.max(c.localWrites, c.lastingWrites), `${progress.writes} counts on from the newer save`);
      } finally {
        await phone.close();
      }
    }
  });

  test("drops only what it cannot read of a saved game, says so once and keeps the damaged text", async () => {
    const cases = [
      { stored: JSON.stringify({ Level: 7, Muted: 1.5 }), shown: "LEVEL 7", said: /part of your saved game could not be read/,
        warned: /"Muted\\?" .*is left out/ },
      { stored: "Level=7", shown: "LEVEL 1", said: /saved game could not be read, so the game starts again/ },
    ];
    for (const c of cases) {
      const phone = await GamePage.open(session.browser);
      const saidIn = (game) => game.consoleLines.filter((line) => c.said.test(line)).length;
      try {
        await phone.page.goto(`${session.site.url}icon-192.png`);
        await phone.page.evaluate(([key, text]) => localStorage.setItem(key, text), [PROGRESS_KEY, c.stored]);
        await phone.load(session.site.url);
        await levelBarShows(phone, c.shown);
        const notice = phone.page.locator("#notice");
        await notice.waitFor({ state: "visible", timeout: 10_000 });
        assert.match(await notice.textContent(), c.said, c.stored);
        if (c.warned) assert.ok(phone.consoleLines.some((line) => c.warned.test(line)), "the console names the value left out");
        await tapMute(phone);
        assert.equal((await storedProgress(phone)).Muted, 1, c.stored);
        const { setAside } = await lastingProgress(phone);
        assert.deepEqual(setAside.map((copy) => [copy.path, copy.text]), [["/data/settings.json.corrupt", c.stored]], c.stored);
        assert.equal(saidIn(phone), 1, `${c.stored}: said once`);
        await phone.page.close();

        const again = await visit(phone);
        await levelBarShows(again, c.shown);
        assert.equal(saidIn(again), 0, `${c.stored}: not said again`);
        assert.equal((await lastingProgress(again)).setAside.length, 1, `${c.stored}: the damaged text is kept as it was`);
        assert.deepEqual(again.errors, [], c.stored);
      } finally {
        await phone.close();
      }
    }
  });

  test("never overwrites a saved game it cannot read, and says so on the page", async () => {
    const phone = await GamePage.open(session.browser);
    try {
      await seedProgress(phone, session.site.url, { Level: 5, FTUE3: 1 });
      const locked = await visit(phone, { init: REFUSE_READING });
      const notice = locked.page.locator("#notice");
      await notice.waitFor({ state: "visible", timeout: 10_000 });
      assert.match(await notice.textContent(), /could not be read.*will not be saved/);
      await levelBarShows(locked, "LEVEL 1");
      await seatFirstPassenger(locked);
      await locked.page.evaluate(() => dispatchEvent(new PageTransitionEvent("pagehide")));
      assert.deepEqual(await storedProgress(locked), { Level: 5, FTUE3: 1 }, "the stored game is as it was");
      await locked.page.close();

      const unlocked = await visit(phone);
      await levelBarShows(unlocked, "LEVEL 5");
    } finally {
      await phone.close();
    }
  });

  test("tries a failed read again and then plays the saved game, saving as usual", async () => {
    const phone = await GamePage.open(session.browser);
    try {
      await seedProgress(phone, session.site.url, { Level: 5 });
      const retried = await visit(phone, { init: REFUSE_FIRST_READ });
      await levelBarShows(retried, "LEVEL 5");
      assert.equal(await retried.page.locator("#notice").isVisible(), false, "no word of a problem that went away");
      await seatFirstPassenger(retried);
      assert.deepEqual(await storedProgress(retried), { Level: 5, FTUE1: 1 });
    } finally {
      await phone.close();
    }
  });

  test("takes over a game saved by an earlier build", async () => {
    const phone = await GamePage.open(session.browser);
    try {
      await seedEarlierBuildsProgress(phone, { Level: 3, FTUE1: 1 });
      await phone.load(session.site.url);
      await levelBarShows(phone, "LEVEL 3");
      const kept = await storedProgress(phone);
      assert.deepEqual([kept.Level, kept.FTUE1], [3, 1], "the earlier game is kept by this build");
    } finally {
      await phone.close();
    }
  });

  test("keeps the progress when the analytics cannot be stored", async () => {
    const phone = await GamePage.open(session.browser, { init: ANALYTICS_STORE_FULL });
    try {
      await phone.load(session.site.url);
      await seatFirstPassenger(phone);
      assert.deepEqual(await storedProgress(phone), { FTUE1: 1 });
      assert.equal(phone.consoleLines.filter((line) => /analytics events cannot be kept/.test(line)).length, 1,
        "the failure is said once");
    } finally {
      await phone.close();
    }
  });
});
