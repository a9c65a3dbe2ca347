// The browser draws what the native game draws: every level kind's start view and a moment of
// its play, at two phone sizes, on a page held on the fixed step (`?seed=`, `?hold=`) and in
// `skyhost --headless --screenshot` with the same level, seed, size, frames and tap, compared
// pixel by pixel. Edges may fall a pixel apart; a shape missing from one picture fails.
import assert from "node:assert/strict";
import { existsSync, mkdirSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { GamePage } from "./support/GamePage.mjs";
import { NATIVE_PROGRAM, nativePicture } from "./support/NativePicture.mjs";
import { comparePictures } from "./support/PictureDiff.mjs";
import { readPng } from "./support/Png.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { SITE } from "./support/Site.mjs";

const KINDS = [
  { name: "boarding", level: 1 },
  { name: "meal", level: 2 },
  { name: "tray", level: 3 },
  { name: "bins", level: 4 },
];
const SIZES = [{ width: 390, height: 844 }, { width: 540, height: 960 }];
const SEED = 7;
// The level's scene is in at about two seconds; its start view has settled by this frame.
const START_FRAMES = 210;
// Two seconds after the start tap.
const PLAY_FRAMES = START_FRAMES + 120;
const START_BUTTON = "/HUD/FullscreenButton";
// The native picture is multisampled as the browser's canvas is: 4x on a GPU, not at all where
// the browser draws WebGL in software.
const SAMPLES_ON_A_GPU = 4;
// Of all pixels: those that may differ at all, and those that may differ off an edge.
const MAX_DIFFERING = 0.01;
const MAX_INSIDE = 0.001;
const HELD_MS = 120_000;

const SHOTS = join(SITE, "..", "screenshots");
const SKIP = existsSync(NATIVE_PROGRAM) ? false : `${NATIVE_PROGRAM} is not built: make build`;

// The page's picture once it holds after `frames` frames.
async function browserPicture(phone, frames, path) {
  await phone.page.waitForFunction((n) => Module.heldAfter?.() === n, frames, { timeout: HELD_MS });
  await phone.page.screenshot({ path });
  return path;
}

// Says how far the two pictures differ; a problem when more than the rasterisation allows.
function compare(t, what, browserPath, nativePath) {
  const { differing, inside } = comparePictures(readPng(browserPath), readPng(nativePath));
  const percent = (fraction) => `${(100 * fraction).toFixed(3)} %`;
  t.diagnostic(`${what}: ${percent(differing)} of the pixels differ, ${percent(inside)} off an edge`);
  if (differing <= MAX_DIFFERING && inside <= MAX_INSIDE) return [];
  return [`${what}: the browser's picture differs from the native one in ${percent(differing)} of its pixels ` +
    `(${percent(inside)} off an edge; at most ${percent(MAX_DIFFERING)} and ${percent(MAX_INSIDE)} may): ` +
    `see ${browserPath} and ${nativePath}`];
}

describe("the browser's picture", { timeout: 900_000 }, () => {
  const session = siteAndBrowser({ skip: !!SKIP });

  for (const { width, height } of SIZES)
    for (const kind of KINDS)
      test(`of the ${kind.name} level at ${width} x ${height} is the native one, at the start and in play`, { skip: SKIP }, async (t) => {
        mkdirSync(SHOTS, { recursive: true });
        const name = (moment, side) => join(SHOTS, `picture-${kind.name}-${width}x${height}-${moment}-${side}.png`);
        const phone = await GamePage.open(session.browser, { phone: { viewport: { width, height }, deviceScaleFactor: 1, isMobile: true, hasTouch: true } });
        try {
          await phone.page.goto(`${session.site.url}?level=${kind.level}&seed=${SEED}&hold=${START_FRAMES}`);
          await phone.waitForFirstFrame();
          const multisampled = await phone.page.evaluate(() => Module.canvas.getContext("webgl2").getContextAttributes().antialias);
          const run = { level: kind.level, seed: SEED, width, height, samples: multisampled ? SAMPLES_ON_A_GPU : 0 };
          const startNative = nativePicture({ ...run, frames: START_FRAMES, path: name("start", "native") });
          const start = await browserPicture(phone, START_FRAMES, name("start", "browser"));
          const problems = compare(t, "the start view", start, await startNative);

          // The start tap reaches the held page before its next frame, as the native run's does.
          const button = await phone.screenPointOf(START_BUTTON);
          assert.ok(button, `${START_BUTTON} is on the screen`);
          await phone.tap(button);
          await phone.page.evaluate((n) => Module.playFrames(n), PLAY_FRAMES - START_FRAMES);
          const tap = { frame: START_FRAMES + 1, x: button.x, y: button.y };
          const playNative = nativePicture({ ...run, frames: PLAY_FRAMES, taps: [tap], path: name("play", "native") });
          const play = await browserPicture(phone, PLAY_FRAMES, name("play", "browser"));
          problems.push(...compare(t, "two seconds into play", play, await playNative));
          assert.deepEqual(problems, []);
          assert.deepEqual(phone.errors, []);
        } finally {
          await phone.close();
        }
      });
});
