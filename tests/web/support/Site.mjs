// The built site the tests play (build-web/site, or SKYHOST_SITE_DIR), served on 127.0.0.1 for
// the length of a test file.
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { StaticServer } from "./StaticServer.mjs";

export const SITE = resolve(process.env.SKYHOST_SITE_DIR ?? join(dirname(fileURLToPath(import.meta.url)), "..", "..", "..", "build-web", "site"));

export async function serveSite() {
  if (!existsSync(join(SITE, "skyhost.wasm"))) {
    throw new Error(`${SITE} holds no built game: run make web (or set SKYHOST_SITE_DIR)`);
  }
  const server = new StaticServer(SITE);
  return { server, url: await server.start() };
}
