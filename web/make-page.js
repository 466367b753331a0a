#!/usr/bin/env node
// Writes the page beside the build's voxtrench.js and voxtrench.wasm: index.html and the manifest,
// the icon drawn here (as SVG, and as PNG for the systems that want one), and the service worker
// with the list of files to keep and a cache name that changes whenever one of them does.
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

// The icon: a cube of cells seen from a corner, one cell of its top marked, on a dark tile.
// Shapes are in units of the icon's side, painted in order.
const kTile = "#10131c";
const kFaces = [
  { origin: [0.5, 0.18], u: [0.28, 0.16], v: [-0.28, 0.16], colour: "#56b4e9" }, // top
  { origin: [0.22, 0.34], u: [0.28, 0.16], v: [0, 0.32], colour: "#0072b2" }, // left
  { origin: [0.5, 0.5], u: [0.28, -0.16], v: [0, 0.32], colour: "#009e73" }, // right
];
const kMarked = { face: 0, i: 1, j: 1, colour: "#e69f00" };

function Shapes() {
  const shapes = [];
  const gap = 0.1;
  kFaces.forEach((face, index) => {
    for (let i = 0; i < 3; ++i) {
      for (let j = 0; j < 3; ++j) {
        const at = (a, b) => [
          face.origin[0] + ((i + a) / 3) * face.u[0] + ((j + b) / 3) * face.v[0],
          face.origin[1] + ((i + a) / 3) * face.u[1] + ((j + b) / 3) * face.v[1],
        ];
        const marked = index === kMarked.face && i === kMarked.i && j === kMarked.j;
        shapes.push({
          points: [at(gap, gap), at(1 - gap, gap), at(1 - gap, 1 - gap), at(gap, 1 - gap)],
          colour: marked ? kMarked.colour : face.colour,
        });
      }
    }
  });
  return shapes;
}

function Svg() {
  const polygons = Shapes().map((shape) => {
    const points = shape.points.map(([x, y]) => `${(x * 512).toFixed(1)},${(y * 512).toFixed(1)}`).join(" ");
    return `  <polygon points="${points}" fill="${shape.colour}"/>`;
  });
  return [
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">`,
    `  <rect width="512" height="512" rx="96" fill="${kTile}"/>`,
    ...polygons,
    `</svg>`,
    "",
  ].join("\n");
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

// The same shapes as the SVG, each pixel sampled 4 by 4; the tile fills the whole square, since
// systems cut their own shape out of it.
function Pixels(size) {
  const shapes = Shapes().map((shape) => ({ points: shape.points, rgb: Rgb(shape.colour) }));
  const tile = Rgb(kTile);
  const rgba = Buffer.alloc(size * size * 4);
  const kSamples = 4;
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0];
      for (let s = 0; s < kSamples * kSamples; ++s) {
        const x = (px + ((s % kSamples) + 0.5) / kSamples) / size;
        const y = (py + (Math.floor(s / kSamples) + 0.5) / kSamples) / size;
        let rgb = tile;
        for (const shape of shapes) if (Inside(shape.points, x, y)) rgb = shape.rgb;
        for (let c = 0; c < 3; ++c) sum[c] += rgb[c];
      }
      const at = (py * size + px) * 4;
      for (let c = 0; c < 3; ++c) rgba[at + c] = Math.round(sum[c] / (kSamples * kSamples));
      rgba[at + 3] = 255;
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

function Png(size) {
  const rgba = Pixels(size);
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
for (const name of ["index.html", "manifest.webmanifest"]) Write(name, fs.readFileSync(path.join(source, name)));
Write("icon.svg", Svg());
for (const size of [192, 512]) Write(`icon-${size}.png`, Png(size));

const kept = ["index.html", "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png", "voxtrench.js", "voxtrench.wasm"];
const hash = crypto.createHash("sha256");
for (const name of kept) hash.update(fs.readFileSync(path.join(page, name)));
const worker = fs
  .readFileSync(path.join(source, "sw.js"), "utf8")
  .replace("@STAMP@", hash.digest("hex").slice(0, 16))
  .replace("@FILES@", JSON.stringify(["./", ...kept]));
Write("sw.js", worker);
