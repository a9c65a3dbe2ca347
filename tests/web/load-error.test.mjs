// A scene file that does not load, in the browser: the page shows the loader's own message
// (file, object, field), where the game would have been, never a blank canvas. The mistake is
// made in the data package as it downloads: one word of one scene file changed to another of
// the same length, as a designer's slip would. The boot scene failing stops the start; a level
// scene failing stops the game as the splash loads it. The loader's line comes on a card of its
// own under what happened. Where the native program is
// given (SKYHOST_PROGRAM), the page must show the very line its --check prints for the same edit.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { GamePage } from "./support/GamePage.mjs";
import { siteAndBrowser } from "./support/Session.mjs";
import { SITE } from "./support/Site.mjs";

const SOURCE_ASSETS = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "assets");

// Where each packed file lies in skyhost.data, from the package's list in skyhost.js.
function packedFiles() {
  const script = readFileSync(join(SITE, "skyhost.js"), "utf8");
  const files = new Map();
  // The list's keys are quoted or not, as the script's minifier leaves them.
  for (const m of script.matchAll(/"?filename"?:"([^"]+)","?start"?:(\d+),"?end"?:(\d+)/g)) {
    files.set(m[1], { start: Number(m[2]), end: Number(m[3]) });
  }
  return files;
}

// The data package with the first `from` of the asset file `file` made `to` (as long as it).
function packageWithSlip(file, from, to) {
  assert.equal(Buffer.byteLength(from), Buffer.byteLength(to), "the package keeps its length");
  const data = Buffer.from(readFileSync(join(SITE, "skyhost.data")));
  const place = packedFiles().get(`/assets/${file}`);
  assert.ok(place, `${file} is in the package`);
  const at = data.subarray(place.start, place.end).indexOf(from);
  assert.ok(at >= 0, `${file} holds ${from}`);
  data.write(to, place.start + at);
  return data;
}

// What the native loader says of the same slip in a copy of the source's assets: the line
// --check prints for the file. Nothing when the native program is not given.
function nativeMessage(file, from, to) {
  const program = process.env.SKYHOST_PROGRAM;
  if (!program) return null;
  const folder = mkdtempSync(join(tmpdir(), "skyhost-slip-"));
  try {
    cpSync(SOURCE_ASSETS, folder, { recursive: true });
    const path = join(folder, file);
    writeFileSync(path, readFileSync(path, "utf8").replace(from, to));
    let printed = "";
    try {
      execFileSync(program, ["--check", "--assets", folder], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
    } catch (failed) {
      printed = `${failed.stdout}\n${failed.stderr}`;
    }
    return printed.split("\n").find((line) => line.startsWith(`${file}:`)) ?? null;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const SLIPS = [
  { what: "the boot scene, before the first frame", file: "scenes/Boot.json", from: '"GameManager"',
    to: '"GameManagex"', says: "The game could not start", word: "GameManagex" },
  { what: "a level scene, as the splash loads it", file: "scenes/Boarding.json", from: '"components"',
    to: '"componentz"', says: "The game stopped", word: "componentz" },
];

describe("a scene that does not load", { timeout: 180_000 }, () => {
  const session = siteAndBrowser();

  for (const slip of SLIPS) {
    test(`in ${slip.what}: the page says which file, object and field`, async (t) => {
      const expected = nativeMessage(slip.file, slip.from, slip.to);
      const body = packageWithSlip(slip.file, slip.from, slip.to);
      const phone = await GamePage.open(session.browser);
      try {
        await phone.page.route("**/skyhost.data", (route) =>
          route.fulfill({ status: 200, contentType: "application/octet-stream", body }));
        await phone.page.goto(`${session.site.url}?trace=1`);
        const message = phone.page.locator("#message");
        await message.waitFor({ state: "visible", timeout: 30_000 });
        assert.match(await message.innerText(), new RegExp(`^${slip.says}`));
        const shown = (await message.locator(".detail").textContent()).replace(/\n/g, " ");
        assert.ok(shown.includes(slip.file), shown);
        assert.ok(shown.includes(slip.word), shown);
        if (expected) assert.equal(shown, expected, "the page shows what --check says");
        else t.diagnostic("SKYHOST_PROGRAM not given: the message is not compared with --check's");
        // In view, over the canvas, and wrapped inside the screen.
        const box = await message.boundingBox();
        assert.ok(box && box.x >= 0 && box.x + box.width <= 390 && box.y >= 0 && box.y + box.height <= 844,
          JSON.stringify(box));
        assert.equal(await phone.page.locator("#cover").isVisible(), true, "the cover hides the canvas");
        t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `load-error-${slip.file.replace(/\W+/g, "-")}`)}`);
        assert.deepEqual(phone.errors, [], "the page threw no error");
      } finally {
        await phone.close();
      }
    });
  }
});
