#!/usr/bin/env node
// Writes the page beside the build's voxtrench.js and voxtrench.wasm: index.html, the manifest and
// its screenshots, the packager's settings.ini, the game's icon (its SVG, and PNGs drawn from it
// for the systems that want one), and the service worker with the list of files to keep and a
// cache name that changes whenever one of them does.
//   node make-page.js SOURCE_FOLDER PAGE_FOLDER
"use strict";
const { execFileSync } = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const [source, page] = process.argv.slice(2);
if (!source || !page) {
  console.error("usage: make-page.js SOURCE_FOLDER PAGE_FOLDER");
  process.exit(2);
}

// The icon: the game's one drawing, shared with the desktop, turned into PNGs by librsvg.
const kIconFile = path.join(source, "..", "data", "voxtrench.svg");

// An "any" icon keeps the tile's rounded corners see-through; a maskable one lies on a square of
// the manifest's background colour, the tile's own, since the system cuts its own shape out of it
// (the cube lies within the middle 80% it keeps).
function Png(size, background) {
  const options = ["--width", String(size), "--height", String(size)];
  if (background) options.push("--background-color", background);
  return execFileSync("rsvg-convert", [...options, kIconFile], { maxBuffer: 16 << 20 });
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
const manifest = JSON.parse(fs.readFileSync(path.join(source, "manifest.webmanifest"), "utf8"));
Write("icon.svg", fs.readFileSync(kIconFile));
for (const size of [192, 512]) Write(`icon-${size}.png`, Png(size));
Write("icon-maskable-512.png", Png(512, manifest.background_color));
// The install sheet's screenshots are the ones the repository keeps of the page.
fs.mkdirSync(path.join(page, "screenshots"), { recursive: true });
for (const { src } of manifest.screenshots) {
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
