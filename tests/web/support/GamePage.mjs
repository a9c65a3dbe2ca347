// One phone with the game open: a 390 x 844 touch screen at device scale 2 unless told
// otherwise, the page's trace lines (`?trace=1`) read from the console as they come, waits for
// trace events with timeouts, real touch taps and drags, and the page's look-ups of where
// objects are on the screen.
import { mkdirSync } from "node:fs";
import { join } from "node:path";

export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// A level played whole on every tall phone by software WebGL takes one to four minutes, more on a
// busy machine; the limit is there to end a hung play, not to time one.
export const PLAY_SUITE_TIMEOUT_MS = 600_000;
// The tall phones every level is played on: the one above and a narrower, lower-density one.
export const TALL_PHONES = [
  { name: "390x844@2", ...PHONE },
  { name: "360x800", viewport: { width: 360, height: 800 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
];
const WAIT_MS = 30_000;
// More frames than a new scene's fade from black lasts, even at the browser's highest rate.
const FRAMES_TO_SHOW_A_SCENE = 30;

export class GamePage {
  // A new phone (its own storage) on `browser`; requests to anything but 127.0.0.1 are refused.
  // `init` runs in every page before its own scripts, given `initArg`.
  static async open(browser, { init, initArg, phone = PHONE } = {}) {
    const { name, ...device } = phone;
    const context = await browser.newContext(device);
    await context.route(/^(?!https?:\/\/127\.0\.0\.1[:/])/, (route) => route.abort());
    if (init) await context.addInitScript(init, initArg);
    const page = await context.newPage();
    return new GamePage(context, page);
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.events = [];
    this.consoleLines = [];
    this.errors = [];
    this.waiters = new Set();
    page.on("console", (message) => this.#heard(message.text()));
    page.on("pageerror", (error) => this.errors.push(error.message));
  }

  async close() {
    for (const waiter of this.waiters) waiter.fail(new Error("the page was closed"));
    await this.context.close();
  }

  // Navigates to the game (with the trace unless told otherwise, at a chosen level if told) and
  // waits for its first frame.
  async load(url, { trace = true, level } = {}) {
    const query = new URLSearchParams();
    if (trace) query.set("trace", "1");
    if (level !== undefined) query.set("level", String(level));
    const search = query.toString();
    await this.page.goto(search ? `${url}?${search}` : url);
    await this.waitForFirstFrame();
  }

  async reload() {
    this.events = [];
    await this.page.reload();
    await this.waitForFirstFrame();
  }

  async waitForFirstFrame() {
    await this.page.waitForFunction(() => performance.getEntriesByName("skyhost-first-frame").length > 0, null, {
      timeout: WAIT_MS,
    });
  }

  // Milliseconds from the start of navigation to the first frame the game drew.
  firstFrameMs() {
    return this.page.evaluate(() => performance.getEntriesByName("skyhost-first-frame")[0].startTime);
  }

  // The first trace event, already seen or still to come, that `matches(event, index)`.
  waitForEvent(matches, what, timeout = WAIT_MS) {
    const seen = this.events.find(matches);
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = {
        matches,
        done: (event) => {
          clearTimeout(timer);
          this.waiters.delete(waiter);
          resolve(event);
        },
        fail: (error) => {
          clearTimeout(timer);
          this.waiters.delete(waiter);
          reject(error);
        },
      };
      const timer = setTimeout(() => {
        const recent = this.events.slice(-8).map((e) => JSON.stringify(e)).join("\n  ");
        waiter.fail(new Error(`waited ${timeout} ms for ${what}; the last trace lines were:\n  ${recent}`));
      }, timeout);
      this.waiters.add(waiter);
    });
  }

  // Lets the game run `count` more frames.
  frames(count) {
    return this.page.evaluate(
      (n) => new Promise((resolve) => {
        const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
        next(n);
      }),
      count,
    );
  }

  // Waits for the level's "tap to start" to be on screen, taps it and waits for the level.
  async startLevel() {
    await this.tapButton("/HUD/FullscreenButton");
    return this.waitForEvent((e) => e.event === "level_event" && e.name === "LevelStart", "the level to start");
  }

  // Taps the button at `path` once it shows and its scene has come up out of black (a button
  // takes no tap before, a quarter of a second in).
  async tapButton(path) {
    await this.page.waitForFunction((button) => Module.screenPointOf(button) !== null, path, { timeout: WAIT_MS });
    await this.frames(FRAMES_TO_SHOW_A_SCENE);
    await this.tap(await this.screenPointOf(path));
  }

  async tap(point) {
    await this.page.touchscreen.tap(point.x, point.y);
  }

  // A finger put down at `from`, slid in a straight line to `to` over `frames` frames of the
  // game (one touch move each) and lifted there; `onDown` runs while it is held, before it moves,
  // and `onMove(at)` after each step, with the finger at `at`.
  async drag(from, to, { frames = 24, onDown, onMove } = {}) {
    const cdp = await this.#touchChannel();
    const touch = (type, at) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: at ? [{ x: at.x, y: at.y }] : [] });
    await touch("touchStart", from);
    await this.frames(2);
    if (onDown && (await onDown()) === false) {
      await touch("touchEnd");
      await this.frames(2);
      return false;
    }
    for (let i = 1; i <= frames; ++i) {
      const at = { x: from.x + (to.x - from.x) * (i / frames), y: from.y + (to.y - from.y) * (i / frames) };
      await touch("touchMove", at);
      await this.frames(1);
      await onMove?.(at);
    }
    await touch("touchEnd");
    await this.frames(2);
    return true;
  }

  async #touchChannel() {
    this.cdp ??= await this.context.newCDPSession(this.page);
    return this.cdp;
  }

  screenPointOf(path) {
    return this.page.evaluate((p) => Module.screenPointOf(p), path);
  }

  tapPointOf(path) {
    return this.page.evaluate((p) => Module.tapPointOf(p), path);
  }

  // What the object and its children cover on the screen: {left, top, right, bottom}, CSS pixels.
  screenBoundsOf(path) {
    return this.page.evaluate((p) => Module.screenBoundsOf(p), path);
  }

  // Fails unless the object is drawn wholly inside the page's viewport.
  async assertInView(path, what = path) {
    const bounds = await this.screenBoundsOf(path);
    const { width, height } = this.page.viewportSize();
    if (!bounds) throw new Error(`${what} (${path}) is not on the screen`);
    const inside = bounds.left >= 0 && bounds.top >= 0 && bounds.right <= width && bounds.bottom <= height;
    if (!inside) {
      const shown = ["left", "top", "right", "bottom"].map((side) => `${side} ${Math.round(bounds[side])}`).join(", ");
      throw new Error(`${what} (${path}) reaches outside the ${width} x ${height} screen: ${shown}`);
    }
    return bounds;
  }

  // Resolves once every write the game made has reached the browser's lasting storage.
  async waitForSaved() {
    await this.page.waitForFunction(() => !Module.savingData(), null, { timeout: WAIT_MS });
  }

  // Saves a picture of the page beside the site it tested; returns its path.
  async screenshot(site, name) {
    const folder = join(site, "..", "screenshots");
    mkdirSync(folder, { recursive: true });
    const path = join(folder, `${name}.png`);
    await this.page.screenshot({ path });
    return path;
  }

  #heard(text) {
    this.consoleLines.push(text);
    if (!text.startsWith("{")) return;
    let event;
    try {
      event = JSON.parse(text);
    } catch {
      return;
    }
    if (typeof event.event !== "string") return;
    this.events.push(event);
    const index = this.events.length - 1;
    for (const waiter of [...this.waiters]) if (waiter.matches(event, index)) waiter.done(event);
  }
}
