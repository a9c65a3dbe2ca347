// A Chromium the test starts itself, headless on a profile folder of its own, so that it knows
// the browser's process: it can kill it outright, as a phone's system kills a browser in the
// background, and start another one on the same profile. Playwright drives it over the
// DevTools protocol; its tabs are the profile's own (what they store is on that profile).
import { spawn } from "node:child_process";
import { existsSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { chromium } from "playwright-core";
import { chromiumArgs, chromiumPath } from "./Chromium.mjs";

const START_MS = 60_000;
const POLL_MS = 50;

export class KillableChromium {
  // Starts Chromium on `profile` with a `width` x `height` window and connects to it.
  static async start(profile, { width = 390, height = 844 } = {}) {
    const portFile = join(profile, "DevToolsActivePort");
    rmSync(portFile, { force: true });  // a killed browser leaves its own behind
    const args = [
      ...chromiumArgs(),
      "--headless",
      `--user-data-dir=${profile}`,
      "--remote-debugging-port=0",
      `--window-size=${width},${height}`,
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-breakpad",
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
      "--disable-backgrounding-occluded-windows",
      "--password-store=basic",
      "--mute-audio",
      // WebGL through the software renderer, as the other browser tests have it.
      "--enable-unsafe-swiftshader",
      "about:blank",
    ];
    // Its own process group, so whatever it leaves behind when killed can be ended with it.
    const child = spawn(chromiumPath(), args, { detached: true, stdio: ["ignore", "ignore", "pipe"] });
    child.stderr.resume();
    const exited = new Promise((resolve) => child.once("exit", resolve));
    try {
      const port = await portOf(portFile, exited);
      const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`, { timeout: START_MS });
      return new KillableChromium(child, exited, browser);
    } catch (error) {
      killGroup(child.pid);
      throw error;
    }
  }

  constructor(child, exited, browser) {
    this.pid = child.pid;
    this.gone = false;
    this.exited = exited.then(() => { this.gone = true; });
    this.browser = browser;
    this.context = browser.contexts()[0];
  }

  // SIGKILL to the browser's own process, then, once it is gone, to what is left of its group.
  async kill() {
    if (!this.gone) process.kill(this.pid, "SIGKILL");
    await this.exited;
    killGroup(this.pid);
  }
}

// SIGKILL to every process left in the group the browser started.
function killGroup(pid) {
  try {
    process.kill(-pid, "SIGKILL");
  } catch {
    // nothing was left
  }
}

// The DevTools port Chromium writes into its profile once it listens (a fresh file each start).
async function portOf(portFile, exited) {
  let gone = false;
  exited.then(() => { gone = true; });
  for (let waited = 0; waited < START_MS; waited += POLL_MS) {
    if (gone) throw new Error("Chromium ended before it listened for the test");
    if (existsSync(portFile)) {
      const port = Number(readFileSync(portFile, "utf8").split("\n")[0]);
      if (port > 0) return port;
    }
    await sleep(POLL_MS);
  }
  throw new Error(`Chromium did not listen for the test in ${START_MS} ms`);
}
