// The game as an app on a phone: Chromium finds its manifest and service worker and can install
// it, it starts and plays with no connection after one visit, a new build served reaches the
// player at the next start, and a lost GL context comes back drawing.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, test } from "node:test";
import { launchChromiumWithProfile } from "./support/Chromium.mjs";
import { GamePage, PHONE } from "./support/GamePage.mjs";
import { SITE } from "./support/Site.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { StaticServer } from "./support/StaticServer.mjs";

const ROOT = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const WAIT_MS = 30_000;

describe("the app", { timeout: 300_000 }, () => {
  const session = siteAndBrowser();

  async function withPhone(run) {
    const phone = await GamePage.open(session.browser);
    try {
      await run(phone);
      assert.deepEqual(phone.errors, [], "the page threw no error");
    } finally {
      await phone.close();
    }
  }

  // Resolves once the page is served by the worker and its cache holds the build; the cache's name.
  async function keptForOffline(phone) {
    await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: WAIT_MS });
    return phone.page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("skyhost-")));
  }

  // Distinct colours in a picture of the canvas, counted in the page.
  async function coloursOnScreen(phone) {
    const png = (await phone.page.screenshot()).toString("base64");
    return phone.page.evaluate(async (data) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      const pixels = new Uint32Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer);
      return new Set(pixels).size;
    }, png);
  }

  // Chromium installs no app from a private window, which every other test's phone is.
  async function withInstallingPhone(run) {
    const profile = mkdtempSync(join(tmpdir(), "skyhost-profile-"));
    const context = await launchChromiumWithProfile(profile, PHONE);
    try {
      const phone = new GamePage(context, context.pages()[0] ?? await context.newPage());
      await run(phone);
      assert.deepEqual(phone.errors, [], "the page threw no error");
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  }

  test("is found installable by Chromium: its manifest, icons and service worker", async (t) => {
    await withInstallingPhone(async (phone) => {
      await phone.load(session.site.url);
      await keptForOffline(phone);
      const cdp = await phone.context.newCDPSession(phone.page);
      const manifest = await cdp.send("Page.getAppManifest");
      assert.match(manifest.url, /\/manifest\.webmanifest$/);
      assert.deepEqual(manifest.errors, []);
      const declared = JSON.parse(manifest.data);
      assert.equal(declared.name, "skyhost");
      assert.equal(declared.orientation, "portrait");
      assert.match(declared.theme_color, /^#[0-9a-f]{6}$/);
      for (const icon of declared.icons) {
        const size = await phone.page.evaluate(async (src) => {
          const bitmap = await createImageBitmap(await (await fetch(src)).blob());
          return `${bitmap.width}x${bitmap.height}`;
        }, icon.src);
        assert.equal(size, icon.sizes, `${icon.src} is drawn at the size it claims`);
      }
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      t.diagnostic(`Chromium's installability errors: ${JSON.stringify(installabilityErrors)}`);
      assert.deepEqual(installabilityErrors, []);
    });
  });

  test("starts and plays with no connection after one visit", async (t) => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url);
      await keptForOffline(phone);
      await phone.context.setOffline(true);
      await phone.reload();
      t.diagnostic(`offline start, navigation to first drawn frame: ${Math.round(await phone.firstFrameMs())} ms`);
      assert.equal(await phone.page.evaluate(() => navigator.onLine), false);
      await phone.startLevel();
      await phone.waitForEvent((e) => e.event === "text_set" && /\/Pass\/Seat$/.test(e.path), "the first passenger's pass");
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "offline-level")}`);
    });
  });

  test("plays a new build served since the last visit at the next start, whole", async () => {
    const folder = mkdtempSync(join(tmpdir(), "skyhost-site-"));
    const server = new StaticServer(folder);
    try {
      cpSync(SITE, folder, { recursive: true });
      const url = await server.start();
      await withPhone(async (phone) => {
        await phone.load(url);
        const [first] = await keptForOffline(phone);
        const buildMark = () => phone.page.evaluate(() => document.querySelector('meta[name="test-build"]')?.content ?? null);
        assert.equal(await buildMark(), null);

        // The next build: its page differs, so the build step names it anew.
        const page = join(folder, "index.html");
        writeFileSync(page, readFileSync(page, "utf8").replace("<head>", '<head>\n<meta name="test-build" content="next">'));
        execFileSync("python3", [join(ROOT, "tools", "pack-site"), join(ROOT, "platform", "web", "site", "sw.js"), folder]);

        await phone.reload();
        assert.equal(await buildMark(), null, "the visit that finds the new build still plays the one it started");
        // The player leaves the game in the background, and the browser looks for a newer worker
        // (as it does now and then by itself; a page busy drawing can hold that back here).
        const cdp = await phone.context.newCDPSession(phone.page);
        await cdp.send("Page.setWebLifecycleState", { state: "frozen" });
        const other = await phone.context.newPage();
        await other.goto(`${url}manifest.webmanifest`);
        await other.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
        const replaced = async () => {
          const names = await other.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("skyhost-")));
          return names.length === 1 && names[0] !== first;
        };
        for (const started = Date.now(); !(await replaced());) {
          assert.ok(Date.now() - started < WAIT_MS, "the new build's cache replaces the old one");
          await other.waitForTimeout(200);
        }
        await other.close();
        await cdp.send("Page.setWebLifecycleState", { state: "active" });

        await phone.reload();
        assert.equal(await buildMark(), "next");
        await phone.startLevel();
      });
    } finally {
      await server.stop();
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test("draws again when a lost GL context is given back", async (t) => {
    await withPhone(async (phone) => {
      await phone.load(session.site.url);
      await phone.startLevel();
      const before = await coloursOnScreen(phone);
      await phone.page.evaluate(() => {
        window.loseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
        window.loseContext.loseContext();
      });
      await phone.waitForEvent((e) => e.event === "gl_context" && e.state === "lost", "the context to be lost");
      await phone.frames(5);
      const lost = await coloursOnScreen(phone);
      await phone.page.evaluate(() => window.loseContext.restoreContext());
      await phone.waitForEvent((e) => e.event === "gl_context" && e.state === "restored", "the context to come back");
      await phone.frames(10);
      const restored = await coloursOnScreen(phone);
      t.diagnostic(`colours on screen: ${before} drawn, ${lost} lost, ${restored} restored`);
      t.diagnostic(`screenshot: ${await phone.screenshot(SITE, "context-restored")}`);
      assert.ok(lost < 8, "nothing is drawn while the context is gone");
      assert.ok(restored > before / 2, "the cabin is drawn again");
      await phone.waitForEvent((e) => e.event === "text_set" && /\/Pass\/Seat$/.test(e.path), "the level to go on");
    });
  });
});
