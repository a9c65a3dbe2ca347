// One level played to its success panel on a phone: the page opened at the level, a picture
// before the start tap, the start tap, the caller's play, then the panel checked (success, its
// button in view, no page error) and pictured. Pictures are named `<name>-<phone>-<moment>`.
import assert from "node:assert/strict";
import { GamePage } from "./GamePage.mjs";
import { SITE } from "./Site.mjs";

export async function playToSuccess(session, device, { level, scene, name }, t, play, afterPanel = async () => {}) {
  const phone = await GamePage.open(session.browser, { phone: device });
  const picture = async (moment) => t.diagnostic(`screenshot: ${await phone.screenshot(SITE, `${name}-${device.name}-${moment}`)}`);
  try {
    await phone.load(session.site.url, { level });
    await phone.waitForEvent((e) => e.event === "scene_activated" && e.name === scene, `the ${scene} scene`);
    await phone.frames(10);
    await picture("before-start");
    await phone.startLevel();
    await play(phone, () => picture("mid-play"));
    const result = await phone.waitForEvent((e) => e.event === "panel", "a result panel", 60_000);
    assert.equal(result.name, "success");
    await phone.frames(30);
    await phone.assertInView("/HUD/FullscreenSuccess/Continue", "the continue button");
    await afterPanel(phone);
    await picture("success");
    assert.deepEqual(phone.errors, []);
  } finally {
    await phone.close();
  }
}
