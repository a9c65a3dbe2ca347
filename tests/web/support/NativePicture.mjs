// What the native game draws at a moment of a run: `skyhost --headless --screenshot` with the
// level, seed, screen size and fixed step a browser page is given, and the finger taps it was
// given, in a data folder of its own. The program is SKYHOST_PROGRAM (make test sets it), else
// the native build beside the tests.
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

export const NATIVE_PROGRAM = process.env.SKYHOST_PROGRAM
  ?? join(dirname(fileURLToPath(import.meta.url)), "..", "..", "..", "build", "app", "skyhost");
// The game's fixed step, the same in a headless run and on a held page.
export const STEP = 1 / 60;

// Saves the picture after `frames` frames to `path`. `taps` are {frame, x, y}: a finger down in
// that frame at screen pixel (x, y) from the top-left and up in the next, as a touch tap reaches
// a page held just before the frame.
export async function nativePicture({ level, seed, width, height, frames, taps = [], samples, path }) {
  const folder = mkdtempSync(join(tmpdir(), "skyhost-picture-"));
  try {
    const args = ["--headless", "--data-dir", join(folder, "data"), "--level", String(level), "--seed", String(seed),
      "--size", `${width}x${height}`, "--screenshot", path, "--at", String(frames * STEP), "--samples", String(samples)];
    if (taps.length > 0) {
      // A command acts in the first frame that ends at or after its time: half a step early.
      const at = (frame) => ((frame - 0.5) * STEP).toFixed(6);
      const lines = taps.flatMap((tap) => [`at ${at(tap.frame)} touch-down 0 ${tap.x} ${tap.y}`, `at ${at(tap.frame + 1)} touch-up 0`]);
      writeFileSync(join(folder, "taps.txt"), lines.join("\n") + "\n");
      args.push("--script", join(folder, "taps.txt"));
    }
    await promisify(execFile)(NATIVE_PROGRAM, args);
    return path;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
