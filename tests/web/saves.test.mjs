// The player's saves in the browser: the next level survives closing the tab right after the
// success panel; a saved game that cannot be read is never overwritten (the page says so, and a
// read that fails once is tried again); a game saved by an earlier build is taken over; analytics
// that cannot be stored never cost the progress.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { chooseSeat, PASS_SEAT } from "./support/Boarding.mjs";
import { GamePage } from "./support/GamePage.mjs";
import { PROGRESS_KEY, seedProgress } from "./support/Progress.mjs";
import { siteAndBrowser } from "./support/Session.mjs";

const OVERHEAD_BINS_LEVEL = 4;
const MAX_BINS = 20;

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

  // Starts the boarding level and seats its first passenger, which marks the first tutorial seen.
  async function seatFirstPassenger(phone) {
    await phone.startLevel();
    const pass = await phone.waitForEvent((e) => e.event === "text_set" && PASS_SEAT.test(e.path), "the first pass");
    await chooseSeat(phone, pass);
    return phone.waitForEvent((e) => e.event === "settings_write" && e.key === "FTUE1", "the first tutorial to be marked seen");
  }

  function levelBarShows(phone, text) {
    return phone.waitForEvent((e) => e.event === "text_set" && e.path === "/HUD/LevelBar/Text" && e.text === text,
      `${text} on the level bar`);
  }

  // Taps every bin that opens, by its door, until a result panel shows.
  async function closeEveryBin(phone) {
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
