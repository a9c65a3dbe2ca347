// The page on a phone: it fills the screen in portrait and draws in device pixels (the drawing
// buffer sized once, before its context; multisampled only where a GPU draws), follows a
// turn of the phone (and then says on both sides of the column, readably, to turn it back, with
// the mute button still a thumb's size; a desktop browser is not told so), keeps the HUD in the safe area, shows a
// loading bar until the game draws, says so where WebGL 2 is
// missing, takes taps once each, never scrolls or zooms, and keeps what the game saved.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { GamePage, PHONE } from "./support/GamePage.mjs";
import { contrastRatio, luminance } from "./support/Legibility.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { SITE } from "./support/Site.mjs";

// The smallest touch target a thumb finds without aiming, in CSS pixels.
const THUMB_PX = 44;

describe("the page", { timeout: 180_000 }, () => {
  const session = siteAndBrowser();

  async function withPhone(run, options) {
    const phone = await GamePage.open(session.browser, options);
    try {
      await run(phone);
      assert.deepEqual(phone.errors, [], "the page threw no error");
    } finally {
      await phone.close();
    }
  }

  test("fills a phone's screen in portrait and draws in device pixels", async (t) => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url, { trace: false });
      t.diagnostic(`navigation to first drawn frame: ${Math.round(await phone.firstFrameMs())} ms`);
      const layout = await phone.page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        const box = canvas.getBoundingClientRect();
        return {
          box: { x: box.x, y: box.y, width: box.width, height: box.height },
          buffer: { width: canvas.width, height: canvas.height },
          scrollable: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
          cover: getComputedStyle(document.getElementById("cover")).display,
        };
      });
      assert.deepEqual(layout.box, { x: 0, y: 0, width: 390, height: 844 });
      assert.deepEqual(layout.buffer, { width: 780, height: 1688 });
      assert.equal(layout.scrollable, false);
      assert.equal(layout.cover, "none", "the loading cover is gone once the game draws");
      assert.equal(phone.consoleLines.filter((line) => line.startsWith('{"t":')).length, 0,
        "without ?trace=1 the console has no trace lines");
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "page-first-frame")}`);
    });
  });

  // Records each size given to a canvas that has a context already, and can make WebGL say it
  // runs on a GPU (headless Chromium draws in software).
  const watchCanvases = (renderer) => {
    window.resizedAfterContext = [];
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (...args) {
      const context = getContext.apply(this, args);
      if (context) this.hasContext = true;
      return context;
    };
    for (const side of ["width", "height"]) {
      const property = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
      Object.defineProperty(HTMLCanvasElement.prototype, side, {
        get() { return property.get.call(this); },
        set(value) {
          if (this.hasContext) window.resizedAfterContext.push(`${side} = ${value}`);
          property.set.call(this, value);
        },
      });
    }
    if (!renderer) return;
    const getParameter = WebGL2RenderingContext.prototype.getParameter;
    WebGL2RenderingContext.prototype.getParameter = function (name) {
      return name === 0x9246 /* UNMASKED_RENDERER_WEBGL */ ? renderer : getParameter.call(this, name);
    };
  };

  for (const { renderer, multisampled } of [
    { renderer: null, multisampled: false },
    { renderer: "ANGLE (a phone's GPU)", multisampled: true },
  ])
    test(`sizes the drawing buffer before its context, ${multisampled ? "multisampled on a GPU" : "single-sampled in software"}`, async () => {
      await withPhone(async (phone) => {
        await phone.load(session.site.url, { trace: false });
        const canvas = await phone.page.evaluate(() => {
          const element = document.getElementById("canvas");
          const gl = element.getContext("webgl2");
          return {
            game: element === Module.canvas,
            buffer: [gl.drawingBufferWidth, gl.drawingBufferHeight],
            multisampled: gl.getContextAttributes().antialias,
            resized: window.resizedAfterContext,
          };
        });
        assert.deepEqual(canvas, { game: true, buffer: [780, 1688], multisampled, resized: [] });
      }, { init: watchCanvases, initArg: renderer });
    });

  test("keeps the drawing buffer at the canvas's size when the phone turns", async () => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url);
      const bufferOf = () => phone.page.evaluate(() => {
        const canvas = document.getElementById("canvas");
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, expected: [Math.round(box.width * 2), Math.round(box.height * 2)] };
      });
      await phone.page.setViewportSize({ width: 844, height: 390 });
      await phone.page.waitForFunction(() => document.getElementById("canvas").height === 780, null, { timeout: 10_000 });
      const turned = await bufferOf();
      assert.deepEqual([turned.width, turned.height], turned.expected);
      await phone.page.setViewportSize({ width: 390, height: 844 });
      await phone.page.waitForFunction(() => document.getElementById("canvas").height === 1688, null, { timeout: 10_000 });
      const back = await bufferOf();
      assert.deepEqual([back.width, back.height], [780, 1688]);
    });
  });

  // What the page shows beside the column: each card of the hint with its text's size and
  // colours, and the column.
  const hint = (phone) => phone.page.evaluate(() => {
    const canvas = document.getElementById("canvas").getBoundingClientRect();
    const cards = [...document.querySelectorAll("#turn-hint .card")].map((card) => {
      const box = card.getBoundingClientRect();
      const style = getComputedStyle(card);
      return { left: box.left, right: box.right, top: box.top, bottom: box.bottom, text: card.innerText.trim(),
        fontSize: parseFloat(style.fontSize), color: style.color, background: style.backgroundColor };
    }).filter((card) => card.right > card.left);
    return { cards, canvas: { left: canvas.left, right: canvas.right, width: canvas.width, height: canvas.height } };
  });

  // The contrast ratio of two CSS rgb() colours, as the web's accessibility guidelines count it.
  const rgb = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);
  const contrast = (a, b) => contrastRatio(luminance(...rgb(a)), luminance(...rgb(b)));

  test("on its side keeps the game's upright column as tall as the screen and says on both sides, readably, to turn the phone", async (t) => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url);
      const mute = "/HUD/MuteButton";
      await phone.page.waitForFunction((path) => Module.screenBoundsOf(path) !== null, mute, { timeout: 30_000 });
      const upright = await phone.screenBoundsOf(mute);
      assert.deepEqual((await hint(phone)).cards, [], "upright, there is no hint");
      await phone.page.setViewportSize({ width: 844, height: 390 });
      await phone.page.waitForFunction(() => document.getElementById("canvas").height === 780, null, { timeout: 10_000 });
      await phone.frames(2);
      const turned = await hint(phone);
      const { canvas, cards } = turned;
      assert.equal(canvas.height, 390, "the column is as tall as the screen");
      assert.ok(Math.abs(canvas.width - 390 * 9 / 16) < 1, `the column is 9:16 (${canvas.width} x ${canvas.height})`);
      // The column is 0.56 of the upright screen, but the mute button stays a thumb's target, in
      // the column's corner, clear of the level bar.
      const side = await phone.screenBoundsOf(mute);
      for (const [what, box] of [["upright", upright], ["on its side", side]])
        assert.ok(box.right - box.left >= THUMB_PX - 0.5 && box.bottom - box.top >= THUMB_PX - 0.5,
          `the mute button ${what} is ${Math.round(box.right - box.left)} x ${Math.round(box.bottom - box.top)} px`);
      assert.ok(side.left >= 0 && side.top >= 0, "the mute button lies inside the column");
      const bar = await phone.screenBoundsOf("/HUD/LevelBar");
      assert.ok(side.right <= bar.left || side.bottom <= bar.top, "the mute button covers no part of the level bar");

      assert.equal(cards.length, 2, "a card on each side");
      const [left, right] = cards;
      assert.ok(left.left >= 0 && left.right <= canvas.left, "the first card lies in the room left of the column");
      assert.ok(right.left >= canvas.right && right.right <= 844, "the second card lies in the room right of it");
      assert.ok(Math.abs(left.left - (844 - right.right)) < 1 && Math.abs(left.top - right.top) < 1, "the cards mirror each other");
      for (const card of cards) {
        assert.match(card.text, /turn your phone/i);
        assert.ok(card.fontSize >= 11, `the hint's text is ${card.fontSize} CSS px`);
        const ratio = contrast(card.color, card.background);
        assert.ok(ratio >= 4.5, `the hint's text has a contrast of ${ratio.toFixed(1)}:1 (${card.color} on ${card.background})`);
        t.diagnostic(`hint card: ${Math.round(card.right - card.left)} x ${Math.round(card.bottom - card.top)} px, ` +
          `text ${card.fontSize} px, contrast ${ratio.toFixed(1)}:1`);
      }
      t.diagnostic(`mute button: ${Math.round(upright.bottom - upright.top)} px upright, ${Math.round(side.bottom - side.top)} px on its side`);
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "page-on-its-side")}`);
      await phone.page.setViewportSize({ width: 390, height: 844 });
      await phone.page.waitForFunction(() => document.getElementById("canvas").height === 1688, null, { timeout: 10_000 });
      assert.deepEqual((await hint(phone)).cards, []);
    });
  });

  test("in a desktop browser's wide window keeps the column with plain sky beside it", async () => {
    const desktop = { name: "desktop", viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };
    await withPhone(async (phone) => {
      await phone.load(session.site.url, { trace: false });
      const { canvas } = await hint(phone);
      assert.ok(Math.abs(canvas.width - 720 * 9 / 16) < 1, `the column is 9:16 (${canvas.width} x ${canvas.height})`);
      const shown = await phone.page.evaluate(() => document.body.innerText);
      assert.doesNotMatch(shown, /turn your phone/i, "no word about turning a phone where there is a mouse");
    }, { phone: desktop });
  });

  test("keeps the HUD inside the safe area the browser reports", async (t) => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url);
      const bar = "/HUD/LevelBar";
      await phone.page.waitForFunction((path) => Module.screenPointOf(path) !== null, bar, { timeout: 30_000 });
      const plain = await phone.assertInView(bar, "the level pill");
      // A notch of 60 CSS pixels and a home bar of 34, as the browser's env(safe-area-inset-*)
      // would report them; the game reads them when the canvas changes, as after a turn.
      await phone.page.addStyleTag({ content: "#safe-area { padding: 60px 0 34px 0 !important; }" });
      await phone.page.setViewportSize({ width: 390, height: 843 });
      await phone.page.setViewportSize({ width: 390, height: 844 });
      await phone.page.waitForFunction((path) => Module.screenBoundsOf(path).top >= 60, bar, { timeout: 10_000 });
      const inset = await phone.screenBoundsOf(bar);
      assert.ok(inset.top >= 60 && inset.top < plain.top + 60 + 1, `the pill moves below the notch (top ${plain.top} -> ${inset.top})`);
      const start = await phone.assertInView("/HUD/StartButtonGreen", "the start button");
      assert.ok(start.bottom <= 844 - 34, `the start button stays above the home bar (bottom ${start.bottom})`);
      await phone.frames(5);
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "page-safe-area")}`);
    });
  });

  test("shows a loading bar while the game downloads, then the game", async () => {
    let releaseData;
    const dataHeld = new Promise((resolve) => (releaseData = resolve));
    await withPhone(async (phone) => {
      await phone.page.route("**/skyhost.data", async (route) => {
        await dataHeld;
        await route.continue();
      });
      await phone.page.goto(session.site.url);
      await phone.page.waitForFunction(() => parseFloat(document.getElementById("fill").style.width) > 0, null, { timeout: 20_000 });
      assert.equal(await phone.page.locator("#bar").isVisible(), true, "the bar shows what has come so far");
      await phone.frames(10);
      assert.equal(await phone.page.evaluate(() => performance.getEntriesByName("skyhost-first-frame").length), 0,
        "the game waits for its data");
      releaseData();
      await phone.waitForFirstFrame();
      assert.equal(await phone.page.locator("#cover").isVisible(), false);
    });
  });

  test("says plainly that WebGL 2 is missing, and downloads nothing more", async () => {
    const noWebGl2 = () => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : getContext.call(this, kind, ...rest);
      };
    };
    await withPhone(async (phone) => {
      const requested = [];
      phone.page.on("request", (request) => requested.push(new URL(request.url()).pathname));
      await phone.page.goto(session.site.url);
      const message = phone.page.locator("#message");
      await message.waitFor({ state: "visible", timeout: 10_000 });
      assert.match(await message.textContent(), /needs WebGL 2/);
      assert.deepEqual(requested.filter((path) => path.startsWith("/skyhost.")), []);
    }, { init: noWebGl2 });
  });

  test("counts a touch tap once and a mouse click once", async (t) => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url);
      await phone.startLevel();
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "level-started")}`);
      await phone.page.mouse.click(100, 500);
      await phone.frames(10);
      const taps = phone.events.filter((e) => e.event === "tap");
      assert.equal(taps.length, 2, JSON.stringify(taps));
      assert.deepEqual(taps.map((e) => [e.x, e.y]), [[390, 844], [200, 1000]], "taps land in drawable pixels");
      assert.equal(taps[0].path, "/HUD/FullscreenButton");
    });
  });

  test("neither scrolls nor zooms under a swipe or a pinch", async () => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url);
      const cdp = await phone.context.newCDPSession(phone.page);
      const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
      await touch("touchStart", [{ x: 195, y: 700, id: 1 }]);
      for (let y = 650; y >= 150; y -= 50) await touch("touchMove", [{ x: 195, y, id: 1 }]);
      await touch("touchEnd", []);
      await touch("touchStart", [{ x: 180, y: 420, id: 1 }, { x: 210, y: 424, id: 2 }]);
      for (let d = 20; d <= 160; d += 20) await touch("touchMove", [{ x: 180 - d, y: 420, id: 1 }, { x: 210 + d, y: 424, id: 2 }]);
      await touch("touchEnd", []);
      await phone.frames(5);
      const view = await phone.page.evaluate(() => ({ scrollX, scrollY, scale: visualViewport.scale }));
      assert.deepEqual(view, { scrollX: 0, scrollY: 0, scale: 1 });
    });
  });

  test("starts at the level the address names, and says so when it names none", async () => {
    const levelShown = (phone, text) => phone.waitForEvent(
      (e) => e.event === "text_set" && e.path === "/HUD/LevelBar/Text" && e.text === text, text);
    await withPhone(async (phone) => {
      await phone.load(session.site.url, { level: 4 });
      await levelShown(phone, "LEVEL 4");
      assert.ok(phone.events.some((e) => e.event === "scene_activated" && e.name === "OverheadBins"));
    });
    for (const wrong of ["0", "-3", "two", "99999999999"]) {
      await withPhone(async (phone) => {
        await phone.load(session.site.url, { level: wrong });
        await levelShown(phone, "LEVEL 1");
        assert.ok(phone.consoleLines.some((line) => line.includes(`?level= takes a whole number`) && line.includes(wrong)),
          `a word in the console for ?level=${wrong}`);
      });
    }
  });

  // The later levels' files come after the first frame; a level asked for before they are in
  // waits for them, through failed downloads too, and then plays.
  test("downloads the later levels after the first frame, and a level asked for sooner waits", async () => {
    const sceneActive = (phone, name) => phone.events.some((e) => e.event === "scene_activated" && e.name === name);
    for (const failures of [0, 3]) {
      await withPhone(async (phone) => {
        let release;
        const released = new Promise((resolve) => { release = resolve; });
        let asked = 0;
        await phone.page.route(/\/skyhost-later\.json$/, async (route) => {
          asked += 1;
          if (asked <= failures) return route.abort();
          await released;
          return route.continue();
        });
        await phone.load(session.site.url, { level: 2 });
        if (failures > 0) {
          const notice = phone.page.locator("#notice");
          await notice.waitFor({ state: "visible", timeout: 20_000 });
          assert.match(await notice.textContent(), /next levels could not be downloaded yet/);
        }
        await phone.frames(60);
        assert.equal(sceneActive(phone, "MealOrdering"), false, "the meal level waits for its scene");
        release();
        await phone.waitForEvent((e) => e.event === "scene_activated" && e.name === "MealOrdering", "the meal scene");
        const times = await phone.page.evaluate(() => ({
          firstFrame: performance.getEntriesByName("skyhost-first-frame")[0].startTime,
          later: performance.getEntriesByType("resource").filter((e) => e.name.endsWith("/skyhost-later.json"))
            .map((e) => e.startTime),
        }));
        assert.ok(times.later.length > 0 && times.later.every((at) => at > times.firstFrame),
          `asked for after the first frame (${JSON.stringify(times)})`);
        if (failures === 0) await phone.startLevel();
      }, { phone: { ...PHONE, serviceWorkers: "block" } });  // the worker's own downloads are not routed
    }
  });

  test("keeps what the game saved across a reload", async () => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url);
      await phone.startLevel();
      await phone.waitForEvent((e) => e.event === "analytics" && e.kind === "level_started", "the level-started event");
      await phone.waitForSaved();
      await phone.reload();
      const kept = await phone.page.evaluate(() => Module.FS_readFile("/data/analytics.jsonl", { encoding: "utf8" }));
      assert.match(kept, /"kind":"level_started","level":1/);
    });
  });
});
