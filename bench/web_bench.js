#!/usr/bin/env node
// Measures the web build in Debian's headless chromium on a phone's viewport against a yardstick
// of our own: a bare WebGL page (bench/anchor/page) that draws one triangle and keeps itself in a
// service worker, as the game's page does. For each, the time from navigation to the first frame
// drawn on a first visit (everything from the network) and on a reload (from the service worker),
// the two pages taking turns, each visit in a fresh browser; then the ratios of the medians. Also
// the bytes of every file of the page as the server sends them, gzipped. Build first with
// scripts/build-web.sh; PAGE is another build's page folder, to set one build beside another.
//   node bench/web_bench.js [RUNS] [PAGE]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { Launch, Phone } = require("../tests/web/phone.js");

const kPage = path.resolve(process.argv[3] || path.join(__dirname, "../build/web/page"));
const kBarePage = path.join(__dirname, "anchor/page");

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// What the server sends for every file of the page, its folders' too, gzipped at its level 9.
function GzippedFiles(folder = kPage, prefix = "") {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const name = prefix + entry.name;
    if (entry.isDirectory()) return GzippedFiles(path.join(folder, entry.name), name + "/");
    const bytes = fs.readFileSync(path.join(folder, entry.name));
    return [{ name, bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length }];
  });
}

// One visit in a fresh browser profile, and a second from its service worker.
async function Visit(folder) {
  const session = await Launch(folder);
  try {
    const page = await session.context.newPage();
    let transferred = 0;
    page.on("requestfinished", async (request) => {
      const sizes = await request.sizes().catch(() => null);
      if (sizes) transferred += sizes.responseBodySize + sizes.responseHeadersSize;
    });
    const phone = new Phone(page);
    const first = await phone.Open(session.address);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const bytes = transferred;
    const again = await phone.Reload();
    return { first, again, bytes };
  } finally {
    await session.close();
  }
}

async function Main() {
  const runs = Number(process.argv[2] || 5);
  const files = GzippedFiles();
  for (const file of files) {
    console.log(`${file.name.padEnd(34)} ${String(file.bytes).padStart(9)} B  ${String(file.gzipped).padStart(8)} B gzipped`);
  }
  const total = files.reduce((sum, file) => sum + file.gzipped, 0);
  console.log(`all files, gzipped: ${total} B (${(total / 1e6).toFixed(3)} MB; target 0.4 MB)`);
  // The install sheet's pictures are fetched only when the browser offers to install the page.
  const visited = files.filter((file) => !file.name.startsWith("screenshots/")).reduce((sum, file) => sum + file.gzipped, 0);
  console.log(`all files but the install sheet's screenshots, gzipped: ${visited} B (${(visited / 1e6).toFixed(3)} MB)`);
  const game = [];
  const bare = [];
  for (let run = 0; run < runs; ++run) {
    const pair = [async () => game.push(await Visit(kPage)), async () => bare.push(await Visit(kBarePage))];
    for (const visit of run % 2 === 0 ? pair : pair.reverse()) await visit();
  }
  console.log(`first visit transferred (bodies and headers as the page saw them): ${Median(game.map((v) => v.bytes))} B`);
  console.log(`${runs} visits of each page, taking turns; medians, navigation to the first frame drawn`);
  for (const [what, key, target] of [["first visit", "first", 1.1], ["reload", "again", 1.4]]) {
    const ours = Median(game.map((v) => v[key]));
    const theirs = Median(bare.map((v) => v[key]));
    console.log(`${what.padEnd(12)} game ${ours.toFixed(0).padStart(5)} ms  bare page ${theirs.toFixed(0).padStart(5)} ms` +
                `  ratio ${(ours / theirs).toFixed(2)}x (target ${target}x)` +
                `  game: ${game.map((v) => v[key].toFixed(0)).join(", ")}`);
  }
}

Main().catch((error) => {
  console.error(error);
  process.exit(1);
});
