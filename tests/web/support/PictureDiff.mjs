// Two pictures of one moment compared pixel by pixel, allowing for how two GL implementations
// rasterise: a pixel differs when a colour channel is off by more than COLOUR_TOLERANCE, and a
// differing pixel on an edge (a pixel whose neighbours differ from it as much, in either picture)
// is only the edge falling a pixel apart. A shape drawn in one and missing from the other differs
// over its whole inside.
export const COLOUR_TOLERANCE = 40;

function distance(a, i, b, j) {
  return Math.max(Math.abs(a[i] - b[j]), Math.abs(a[i + 1] - b[j + 1]), Math.abs(a[i + 2] - b[j + 2]));
}

// Whether pixel (x, y) of `picture` lies on an edge: a neighbour's colour differs from its own.
function onEdge({ width, height, rgba }, x, y) {
  const at = (y * width + x) * 4;
  for (let dy = -1; dy <= 1; ++dy)
    for (let dx = -1; dx <= 1; ++dx) {
      const nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
      if (distance(rgba, at, rgba, (ny * width + nx) * 4) > COLOUR_TOLERANCE) return true;
    }
  return false;
}

// {differing, inside, pixels}: the fraction of pixels that differ, and of those not on an edge.
export function comparePictures(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`the pictures differ in size: ${a.width} x ${a.height} and ${b.width} x ${b.height}`);
  let differing = 0, inside = 0;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      const at = (y * a.width + x) * 4;
      if (distance(a.rgba, at, b.rgba, at) <= COLOUR_TOLERANCE) continue;
      ++differing;
      if (!onEdge(a, x, y) && !onEdge(b, x, y)) ++inside;
    }
  const pixels = a.width * a.height;
  return { differing: differing / pixels, inside: inside / pixels, pixels };
}
