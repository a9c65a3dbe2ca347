// The web build's start: milliseconds from navigation to the first frame the game draws, in
// headless Chromium on a 390 x 844 phone, each round a fresh phone (empty cache, no service
// worker); the bytes that arrive before that frame (each file the page had begun to receive by
// then, at its brotli size, as `make serve` sends it); and the bytes a whole first visit
// downloads, each file compressed with gzip -9 and with brotli.
// Usage: node bench/web_first_draw.mjs [--rounds N] (the site: build-web/site or SKYHOST_SITE_DIR).
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launchChromium } from "../tests/web/support/Chromium.mjs";
import { GamePage } from "../tests/web/support/GamePage.mjs";
import { SITE, serveSite } from "../tests/web/support/Site.mjs";

function roundsAsked() {
  const at = process.argv.indexOf("--rounds");
  const rounds = at < 0 ? 9 : Number(process.argv[at + 1]);
  if (!Number.isInteger(rounds) || rounds < 1) throw new Error("--rounds takes a whole number of at least 1");
  return rounds;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Each file of the site but the precompressed copies, with its size at gzip -9 and as its
// brotli copy (pictures as they are; the build's .br copy where there is one).
function downloadSizes() {
  const sizes = {};
  for (const name of readdirSync(SITE).sort()) {
    if (name.endsWith(".gz") || name.endsWith(".br")) continue;
    const bytes = readFileSync(join(SITE, name));
    const picture = name.endsWith(".png");
    const brotliCopy = join(SITE, `${name}.br`);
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
const sizes = downloadSizes();
const site = await serveSite();
const browser = await launchChromium();
try {
  const times = [];
  const bytesBefore = [];
  let firstFiles = [];
  for (let round = 0; round < rounds; round++) {
    const phone = await GamePage.open(browser);
    try {
      await phone.load(site.url, { trace: false });
      times.push(await phone.firstFrameMs());
      firstFiles = [...new Set(await filesBeforeFirstFrame(phone.page))].sort();
      bytesBefore.push(firstFiles.reduce((sum, name) => sum + (sizes[name]?.brotli ?? 0), 0));
    } finally {
      await phone.close();
    }
  }
  const shown = times.map((ms) => Math.round(ms)).join(", ");
  console.log(`navigation to first draw: median ${Math.round(median(times))} ms over ${rounds} rounds (${shown})`);
  console.log(`bytes before the first frame (brotli): median ${median(bytesBefore)} over ${rounds} rounds` +
    ` (${firstFiles.join(", ")})`);
  let gzip = 0, brotli = 0;
  for (const [name, size] of Object.entries(sizes)) {
    console.log(`  ${name.padEnd(22)} ${(size.gzip / 1000).toFixed(1)} KB gzip -9, ${(size.brotli / 1000).toFixed(1)} KB brotli`);
    gzip += size.gzip;
    brotli += size.brotli;
  }
  console.log(`first visit download (pictures as they are): ${(gzip / 1000).toFixed(1)} KB gzip -9, ${(brotli / 1000).toFixed(1)} KB brotli`);
} finally {
  await browser.close();
  await site.server.stop();
}
