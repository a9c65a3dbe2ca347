// `make serve`'s server (tools/serve-web) with a phone's browser: it sends the precompressed
// copies with the right headers, says what a first visit downloads, answers a repeat with 304,
// and serves nothing outside the site folder.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, readFileSync, statSync } from "node:fs";
import { request } from "node:http";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import { launchChromium } from "./support/Chromium.mjs";
import { GamePage } from "./support/GamePage.mjs";
import { SITE } from "./support/Site.mjs";

const SERVE = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "tools", "serve-web");
const GAME_FILES = ["index.html", "skyhost.js", "skyhost.wasm", "skyhost.data"];

// Starts the server on a free port; resolves once it has said where and how much.
function startServer() {
  const server = spawn("python3", [SERVE, SITE, "0"], { stdio: ["ignore", "pipe", "pipe"] });
  const said = { lines: [] };
  server.stderr.on("data", () => {});  // its request log
  return new Promise((resolve, reject) => {
    server.once("exit", (code) => reject(new Error(`serve-web ended with ${code}: ${said.lines.join(" | ")}`)));
    createInterface({ input: server.stdout }).on("line", (line) => {
      said.lines.push(line);
      const url = /served at (http:\S+)/.exec(said.lines.join("\n"));
      const bytes = /first visit downloads (\d+) bytes with brotli, (\d+) with gzip, (\d+) uncompressed/.exec(line);
      if (url && bytes) resolve({ server, url: url[1], said: { brotli: +bytes[1], gzip: +bytes[2], plain: +bytes[3] } });
    });
  });
}

function get(url, path, headers = {}) {
  return new Promise((resolve, reject) => {
    const address = new URL(url);
    request({ host: address.hostname, port: address.port, path, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject).end();
  });
}

describe("the game's server", { timeout: 180_000 }, () => {
  let served;
  let browser;
  before(async () => {
    served = await startServer();
    browser = await launchChromium();
  });
  after(async () => {
    await browser?.close();
    served?.server.kill();
  });

  test("sends a phone the precompressed game and counts a first visit's bytes", async (t) => {
    const phone = await GamePage.open(browser);
    try {
      const cdp = await phone.context.newCDPSession(phone.page);
      await cdp.send("Network.enable");
      const responses = new Map();
      let transferred = 0;
      cdp.on("Network.responseReceived", (e) => responses.set(new URL(e.response.url).pathname, e.response));
      cdp.on("Network.loadingFinished", (e) => { transferred += e.encodedDataLength; });
      await phone.load(served.url, { trace: false });
      const expected = existsSync(join(SITE, "skyhost.wasm.br")) ? "br" : "gzip";
      const wasm = responses.get("/skyhost.wasm");
      assert.equal(wasm.headers["content-encoding"] ?? wasm.headers["Content-Encoding"], expected);
      assert.match(wasm.headers["content-type"] ?? wasm.headers["Content-Type"], /^application\/wasm/);
      const plain = GAME_FILES.reduce((sum, name) => sum + statSync(join(SITE, name)).size, 0);
      t.diagnostic(`first visit: ${transferred} bytes sent to Chromium (the server says ${served.said.brotli} with brotli, ` +
        `${served.said.gzip} with gzip, ${served.said.plain} uncompressed)`);
      assert.ok(transferred < plain * 0.6, `${transferred} bytes, against ${plain} uncompressed`);
      assert.ok(served.said.brotli <= served.said.gzip && served.said.gzip < served.said.plain);
    } finally {
      await phone.close();
    }
  });

  test("answers by what the browser accepts, revalidates with 304 and keeps to the site folder", async () => {
    const cases = [
      { path: "/skyhost.wasm", headers: { "accept-encoding": "gzip" }, status: 200, encoding: "gzip", file: "skyhost.wasm.gz" },
      { path: "/skyhost.wasm", headers: { "accept-encoding": "br;q=0, gzip" }, status: 200, encoding: "gzip", file: "skyhost.wasm.gz" },
      { path: "/skyhost.wasm", headers: {}, status: 200, encoding: undefined, file: "skyhost.wasm" },
      { path: "/?trace=1", headers: {}, status: 200, encoding: undefined, file: "index.html" },
      { path: "/manifest.webmanifest", headers: {}, status: 200, type: /^application\/manifest\+json/ },
      { path: "/%2e%2e/%2e%2e/Makefile", headers: {}, status: 404 },
      { path: "/../CMakeCache.txt", headers: {}, status: 404 },
      { path: "/no-such-file.js", headers: {}, status: 404 },
    ];
    for (const c of cases) {
      const answer = await get(served.url, c.path, c.headers);
      assert.equal(answer.status, c.status, c.path);
      if (c.status !== 200) continue;
      assert.equal(answer.headers["content-encoding"], c.encoding, `${c.path} with ${JSON.stringify(c.headers)}`);
      if (c.file) assert.deepEqual(answer.body, readFileSync(join(SITE, c.file)), c.path);
      if (c.type) assert.match(answer.headers["content-type"], c.type);
      assert.equal(answer.headers["cache-control"], "no-cache");
      const again = await get(served.url, c.path, { ...c.headers, "if-none-match": answer.headers.etag });
      assert.equal(again.status, 304, `${c.path} again`);
    }
  });
});
