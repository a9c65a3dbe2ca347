// The web build's start: milliseconds from navigation to the first frame the game draws, in
// headless Chromium on a 390 x 844 phone, each round a fresh phone (empty cache, no service
// worker); the bytes that arrive before that frame (each file the page had begun to receive by
// then, at its brotli size, as `make serve` sends it); and the bytes a whole first visit
// downloads, each file compressed with gzip -9 and with brotli.
// With `--beside OTHER_SITE` the other site (another build's site folder) is measured too, a
// round of each in turn, so both meet the same moments of a busy machine.
// Usage: node bench/web_first_draw.mjs [--rounds N] [--beside OTHER_SITE] (the site:
// build-web/site or SKYHOST_SITE_DIR).
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { launchChromium } from "../tests/web/support/Chromium.mjs";
import { GamePage } from "../tests/web/support/GamePage.mjs";
import { SITE } from "../tests/web/support/Site.mjs";
import { StaticServer } from "../tests/web/support/StaticServer.mjs";

function roundsAsked() {
  const at = process.argv.indexOf("--rounds");
  const rounds = at < 0 ? 9 : Number(process.argv[at + 1]);
  if (!Number.isInteger(rounds) || rounds < 1) throw new Error("--rounds takes a whole number of at least 1");
  return rounds;
}

function besideAsked() {
  const at = process.argv.indexOf("--beside");
  if (at < 0) return null;
  const other = process.argv[at + 1];
  if (!other || !existsSync(join(other, "skyhost.wasm"))) throw new Error("--beside takes a site folder holding a built game");
  return resolve(other);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Each file of the site but the precompressed copies, with its size at gzip -9 and as its
// brotli copy (pictures as they are; the build's .br copy where there is one).
function downloadSizes(site) {
  const sizes = {};
  for (const name of readdirSync(site).sort()) {
    if (name.endsWith(".gz") || name.endsWith(".br")) continue;
    const bytes = readFileSync(join(site, name));
    const picture = name.endsWith(".png");
    const brotliCopy = join(site, `${name}.br`);
    sizes[name] = {
      gzip: picture ? bytes.length : gzipSync(bytes, { level: 9 }).length,
      brotli: picture || !existsSync(brotliCopy) ? bytes.length : readFileSync(brotliCopy).length,
    };
  }
  return sizes;
}

// The site's files the page had begun to receive when the game drew its first frame.
function filesBeforeFirstFrame(page) {
  return page.evaluate(() => {
    const firstFrame = performance.getEntriesByName("skyhost-first-frame")[0].startTime;
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    const started = entries.filter((entry) => entry.responseStart > 0 && entry.responseStart < firstFrame);
    return started.map((entry) => new URL(entry.name).pathname.split("/").pop() || "index.html");
  });
}

const rounds = roundsAsked();
const other = besideAsked();
if (!existsSync(join(SITE, "skyhost.wasm"))) throw new Error(`${SITE} holds no built game: run make web (or set SKYHOST_SITE_DIR)`);
const sites = [SITE, ...(other ? [other] : [])].map((folder) => ({
  folder, sizes: downloadSizes(folder), server: new StaticServer(folder), times: [], bytesBefore: [], firstFiles: [],
}));
for (const site of sites) site.url = await site.server.start();
const browser = await launchChromium();
try {
  for (let round = 0; round < rounds; round++) {
    for (const site of sites) {
      const phone = await GamePage.open(browser);
      try {
        await phone.load(site.url, { trace: false });
        site.times.push(await phone.firstFrameMs());
        site.firstFiles = [...new Set(await filesBeforeFirstFrame(phone.page))].sort();
        site.bytesBefore.push(site.firstFiles.reduce((sum, name) => sum + (site.sizes[name]?.brotli ?? 0), 0));
      } finally {
        await phone.close();
      }
    }
  }
  for (const site of sites) {
    if (other) console.log(`${site.folder}:`);
    const shown = site.times.map((ms) => Math.round(ms)).join(", ");
    console.log(`navigation to first draw: median ${Math.round(median(site.times))} ms over ${rounds} rounds (${shown})`);
    console.log(`bytes before the first frame (brotli): median ${median(site.bytesBefore)} over ${rounds} rounds` +
      ` (${site.firstFiles.join(", ")})`);
    let gzip = 0, brotli = 0;
    for (const [name, size] of Object.entries(site.sizes)) {
      console.log(`  ${name.padEnd(22)} ${(size.gzip / 1000).toFixed(1)} KB gzip -9, ${(size.brotli / 1000).toFixed(1)} KB brotli`);
      gzip += size.gzip;
      brotli += size.brotli;
    }
    console.log(`first visit download (pictures as they are): ${(gzip / 1000).toFixed(1)} KB gzip -9, ${(brotli / 1000).toFixed(1)} KB brotli`);
  }
} finally {
  await browser.close();
  for (const site of sites) await site.server.stop();
}
