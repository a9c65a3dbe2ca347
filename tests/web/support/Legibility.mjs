// What a player can read, measured from the pixels the page shows: inside a box, the background
// is the commonest colour and the ink is what stands out from it; a text's height is the height
// of its ink in CSS pixels, its contrast the ratio (as the web's accessibility rules define it)
// of the ink's core against that background. Also: whether two screen boxes overlap.

// Ink differs from the background by at least this contrast ratio (anti-aliased edges included).
const INK_CONTRAST = 1.5;
// A row of the box holds ink when at least this many of its pixels are ink.
const INK_PIXELS_PER_ROW = 2;
// The ink's core: this share of the ink pixels stands out at least as much.
const CORE_SHARE = 0.2;

// What the page shows now, as one picture, for measuring several boxes of the same moment.
export async function capture(phone) {
  const png = await phone.page.screenshot();
  return png.toString("base64");
}

// The pixels of the page inside `box` (CSS pixels; what lies beyond the screen is left out), as
// the screen shows them now or in `picture` (from `capture`): {width, height, scale (device
// pixels per CSS pixel), data (RGBA bytes)}.
export async function pixelsIn(phone, box, picture) {
  const { width, height } = phone.page.viewportSize();
  const left = Math.max(0, box.left);
  const top = Math.max(0, box.top);
  const clip = { x: left, y: top, width: Math.min(width, box.right) - left, height: Math.min(height, box.bottom) - top };
  const encoded = picture ?? await capture(phone);
  return phone.page.evaluate(async ([png, area, cssWidth]) => {
    const shown = new Image();
    shown.src = `data:image/png;base64,${png}`;
    await shown.decode();
    const scale = shown.width / cssWidth;
    const w = Math.max(1, Math.round(area.width * scale));
    const h = Math.max(1, Math.round(area.height * scale));
    const canvas = new OffscreenCanvas(w, h);
    const context = canvas.getContext("2d");
    context.drawImage(shown, area.x * scale, area.y * scale, w, h, 0, 0, w, h);
    const { data } = context.getImageData(0, 0, w, h);
    return { width: w, height: h, scale, data: Array.from(data) };
  }, [encoded, clip, width]);
}

function channel(byte) {
  const c = byte / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

export function luminance(r, g, b) {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

export function contrastRatio(a, b) {
  return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
}

// The luminance of the commonest colour (to 4 bits a channel) among the pixels.
function backgroundLuminance({ data }) {
  const bins = new Map();
  for (let i = 0; i < data.length; i += 4) {
    const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
    const bin = bins.get(key) ?? { count: 0, r: 0, g: 0, b: 0 };
    bin.count += 1;
    bin.r += data[i];
    bin.g += data[i + 1];
    bin.b += data[i + 2];
    bins.set(key, bin);
  }
  const common = [...bins.values()].reduce((a, b) => (b.count > a.count ? b : a));
  return luminance(common.r / common.count, common.g / common.count, common.b / common.count);
}

// {height, contrast, background} of the text the pixels show: its ink's height in CSS pixels
// (0 when there is no ink), the contrast of the ink's core against the background, and the
// background's luminance.
export function legibility(pixels) {
  const { width, height, scale, data } = pixels;
  const background = backgroundLuminance(pixels);
  const inkContrasts = [];
  let top = -1;
  let bottom = -1;
  for (let y = 0; y < height; ++y) {
    let inkInRow = 0;
    for (let x = 0; x < width; ++x) {
      const i = 4 * (y * width + x);
      const ratio = contrastRatio(luminance(data[i], data[i + 1], data[i + 2]), background);
      if (ratio < INK_CONTRAST) continue;
      inkContrasts.push(ratio);
      ++inkInRow;
    }
    if (inkInRow < INK_PIXELS_PER_ROW) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return { height: 0, contrast: 1, background };
  inkContrasts.sort((a, b) => b - a);
  const core = inkContrasts[Math.floor(CORE_SHARE * (inkContrasts.length - 1))];
  return { height: (bottom - top + 1) / scale, contrast: core, background };
}

// The box with `share` of its width cut off each side (to keep a rounded card's corners out),
// and `edge` of its height off the top and the bottom (to keep out what hangs over its edges).
export function insetSides(box, share, edge = 0) {
  const cut = share * (box.right - box.left);
  const trim = edge * (box.bottom - box.top);
  return { left: box.left + cut, top: box.top + trim, right: box.right - cut, bottom: box.bottom - trim };
}

export function overlap(a, b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

export function describeBox(box) {
  return ["left", "top", "right", "bottom"].map((side) => `${side} ${Math.round(box[side])}`).join(", ");
}
