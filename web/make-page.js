#!/usr/bin/env node
// Writes the page beside the build's voxtrench.js and voxtrench.wasm: index.html, the manifest and
// its screenshots, the packager's settings.ini, the game's icon (its SVG, and PNGs drawn from it
// for the systems that want one), and the service worker with the list of files to keep and a
// cache name that changes whenever one of them does.
//   node make-page.js SOURCE_FOLDER PAGE_FOLDER
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [source, page] = process.argv.slice(2);
if (!source || !page) {
  console.error("usage: make-page.js SOURCE_FOLDER PAGE_FOLDER");
  process.exit(2);
}

// The icon: the game's one drawing, shared with the desktop, a rounded tile and filled polygons
// over it, in units of its side here.
const kIconFile = path.join(source, "..", "data", "voxtrench.svg");

function Attribute(element, name) {
  const found = new RegExp(` ${name}="([^"]*)"`).exec(element);
  if (!found) throw new Error(`${kIconFile}: an element without ${name}: ${element}`);
  return found[1];
}

function Drawing(svg) {
  const side = Number(Attribute(/<svg [^>]*>/.exec(svg)[0], "viewBox").split(" ")[3]);
  const tile = /<rect [^>]*>/.exec(svg)[0];
  return {
    tile: { colour: Attribute(tile, "fill"), radius: Number(Attribute(tile, "rx")) / side },
    shapes: [...svg.matchAll(/<polygon [^>]*>/g)].map(([element]) => ({
      points: Attribute(element, "points").split(" ").map((point) => point.split(",").map((n) => Number(n) / side)),
      colour: Attribute(element, "fill"),
    })),
  };
}

function Inside(points, x, y) {
  let inside = false;
  for (let a = 0, b = points.length - 1; a < points.length; b = a++) {
    const [xa, ya] = points[a];
    const [xb, yb] = points[b];
    if (ya > y !== yb > y && x < ((xb - xa) * (y - ya)) / (yb - ya) + xa) inside = !inside;
  }
  return inside;
}

function Rgb(hex) {
  return [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
}

function InTile(radius, x, y) {
  const dx = Math.max(radius - x, x - (1 - radius), 0);
  const dy = Math.max(radius - y, y - (1 - radius), 0);
  return dx * dx + dy * dy <= radius * radius;
}

// The drawing's pixels, each sampled 4 by 4. An "any" icon keeps the tile's rounded corners; a
// maskable one fills the whole square with the tile, since the system cuts its own shape out of
// it (the cube lies within the middle 80% it keeps).
function Pixels(drawing, size, maskable) {
  const shapes = drawing.shapes.map((shape) => ({ points: shape.points, rgb: Rgb(shape.colour) }));
  const tile = Rgb(drawing.tile.colour);
  const radius = maskable ? 0 : drawing.tile.radius;
  const rgba = Buffer.alloc(size * size * 4);
  const kSamples = 4;
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0];
      let covered = 0;
      for (let s = 0; s < kSamples * kSamples; ++s) {
        const x = (px + ((s % kSamples) + 0.5) / kSamples) / size;
        const y = (py + (Math.floor(s / kSamples) + 0.5) / kSamples) / size;
        if (!InTile(radius, x, y)) continue;
        let rgb = tile;
        for (const shape of shapes) if (Inside(shape.points, x, y)) rgb = shape.rgb;
        for (let c = 0; c < 3; ++c) sum[c] += rgb[c];
        ++covered;
      }
      const at = (py * size + px) * 4;
      for (let c = 0; c < 3; ++c) rgba[at + c] = covered ? Math.round(sum[c] / covered) : 0;
      rgba[at + 3] = Math.round((255 * covered) / (kSamples * kSamples));
    }
  }
  return rgba;
}

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function Crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = kCrcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

function Chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(Crc32(body));
  return Buffer.concat([length, body, crc]);
}

function Png(drawing, size, maskable) {
  const rgba = Pixels(drawing, size, maskable);
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    Chunk("IHDR", header),
    Chunk("IDAT", zlib.deflateSync(rows, { level: 9 })),
    Chunk("IEND", Buffer.alloc(0)),
  ]);
}

// Written only when it changed, so that the files keep their times and the browser's cache its hits.
function Write(name, content) {
  const target = path.join(page, name);
  const bytes = Buffer.from(content);
  if (fs.existsSync(target) && fs.readFileSync(target).equals(bytes)) return;
  fs.writeFileSync(target, bytes);
}

fs.mkdirSync(page, { recursive: true });
for (const name of ["index.html", "manifest.webmanifest", "settings.ini"]) {
  Write(name, fs.readFileSync(path.join(source, name)));
}
const svg = fs.readFileSync(kIconFile, "utf8");
const drawing = Drawing(svg);
Write("icon.svg", svg);
for (const size of [192, 512]) Write(`icon-${size}.png`, Png(drawing, size, false));
Write("icon-maskable-512.png", Png(drawing, 512, true));
// The install sheet's screenshots are the ones the repository keeps of the page.
fs.mkdirSync(path.join(page, "screenshots"), { recursive: true });
for (const { src } of JSON.parse(fs.readFileSync(path.join(source, "manifest.webmanifest"), "utf8")).screenshots) {
  Write(src, fs.readFileSync(path.join(source, "..", "docs", src)));
}

// The settings are kept for an offline start but may change without a new build, so they do not
// stamp it.
const stamped = ["index.html", "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png",
                 "icon-maskable-512.png", "voxtrench.js", "voxtrench.wasm"];
const hash = crypto.createHash("sha256");
for (const name of stamped) hash.update(fs.readFileSync(path.join(page, name)));
const worker = fs
  .readFileSync(path.join(source, "sw.js"), "utf8")
  .replace("@STAMP@", hash.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(["./", ...stamped, "settings.ini"]));
Write("sw.js", worker);
