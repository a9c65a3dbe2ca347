// Starts the system's Chromium headless for the browser tests, talking to 127.0.0.1 only.
// The browser comes from SKYHOST_CHROMIUM, else `chromium` on the PATH; nothing is downloaded.
// Chromium's sandbox cannot start for root, so only then does it run without one.
import { accessSync, constants } from "node:fs";
import { delimiter, join } from "node:path";
import { chromium } from "playwright-core";

export function chromiumPath() {
  if (process.env.SKYHOST_CHROMIUM) return process.env.SKYHOST_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error("Chromium was not found: install Debian's chromium (make deps) or set SKYHOST_CHROMIUM");
}

export function chromiumArgs() {
  const args = [
    // Every host name but the test server's fails to resolve, so nothing leaves the machine.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return args;
}

export async function launchChromium() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: chromiumArgs(), timeout: 60_000 });
}

// A browser whose profile lives in `folder` instead of a private one, for what Chromium allows
// only there (installing an app); `options` as for a new context.
export async function launchChromiumWithProfile(folder, options) {
  return chromium.launchPersistentContext(folder, {
    executablePath: chromiumPath(), headless: true, args: chromiumArgs(), timeout: 60_000, ...options,
  });
}
