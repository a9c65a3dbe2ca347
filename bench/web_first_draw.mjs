// The web build's start: milliseconds from navigation to the first frame the game draws, in
// headless Chromium on a 390 x 844 phone, each round a fresh phone (empty cache, no service
// worker), and the bytes a first visit downloads, each file compressed with gzip -9.
// Usage: node bench/web_first_draw.mjs [--rounds N] (the site: build-web/site or SKYHOST_SITE_DIR).
import { readdirSync, readFileSync } from "node:fs";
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

// What a first visit fetches: every file of the site but the precompressed copies.
function downloadSizes() {
  const sizes = {};
  for (const name of readdirSync(SITE).sort()) {
    if (name.endsWith(".gz") || name.endsWith(".br")) continue;
    const bytes = readFileSync(join(SITE, name));
    sizes[name] = name.endsWith(".png") ? bytes.length : gzipSync(bytes, { level: 9 }).length;
  }
  return sizes;
}

const rounds = roundsAsked();
const site = await serveSite();
const browser = await launchChromium();
try {
  const times = [];
  for (let round = 0; round < rounds; round++) {
    const phone = await GamePage.open(browser);
    try {
      await phone.load(site.url, { trace: false });
      times.push(await phone.firstFrameMs());
    } finally {
      await phone.close();
    }
  }
  const shown = times.map((ms) => Math.round(ms)).join(", ");
  console.log(`navigation to first draw: median ${Math.round(median(times))} ms over ${rounds} rounds (${shown})`);
  const sizes = downloadSizes();
  const total = Object.values(sizes).reduce((sum, bytes) => sum + bytes, 0);
  for (const [name, bytes] of Object.entries(sizes)) console.log(`  ${name.padEnd(22)} ${(bytes / 1000).toFixed(1)} KB`);
  console.log(`first visit download (gzip -9, pictures as they are): ${(total / 1000).toFixed(1)} KB`);
} finally {
  await browser.close();
  await site.server.stop();
}
