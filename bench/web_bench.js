#!/usr/bin/env node
// Measures the web build in Debian's headless chromium on a phone's viewport: the bytes a first
// visit transfers (gzipped, as the server sends them), and the time from navigation to the first
// frame drawn, on a first visit (everything from the network) and on a later one (from the
// service worker's cache). Build first with scripts/build-web.sh.
//   node bench/web_bench.js [RUNS]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { Launch, Phone } = require("../tests/web/phone.js");

const kPage = path.join(__dirname, "../build/web/page");

function Median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// What the server sends for every file of the page, gzipped at its level 9.
function GzippedFiles() {
  return fs.readdirSync(kPage).map((name) => {
    const bytes = fs.readFileSync(path.join(kPage, name));
    return { name, bytes: bytes.length, gzipped: zlib.gzipSync(bytes, { level: 9 }).length };
  });
}

// One visit in a fresh browser profile, and a second from its service worker.
async function Visit() {
  const session = await Launch();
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
  for (const file of files) console.log(`${file.name.padEnd(22)} ${String(file.bytes).padStart(9)} B  ${String(file.gzipped).padStart(8)} B gzipped`);
  const total = files.reduce((sum, file) => sum + file.gzipped, 0);
  console.log(`all files, gzipped: ${total} B (${(total / 1e6).toFixed(3)} MB; target 1.5 MB)`);
  const visits = [];
  for (let run = 0; run < runs; ++run) visits.push(await Visit());
  console.log(`first visit transferred (bodies and headers as the page saw them): ${Median(visits.map((v) => v.bytes))} B`);
  console.log(`navigation to first frame, first visit: median ${Median(visits.map((v) => v.first)).toFixed(0)} ms` +
              ` of ${runs} (${visits.map((v) => v.first.toFixed(0)).join(", ")}); target 700 ms`);
  console.log(`navigation to first frame, from the service worker: median ${Median(visits.map((v) => v.again)).toFixed(0)} ms` +
              ` (${visits.map((v) => v.again.toFixed(0)).join(", ")})`);
}

Main().catch((error) => {
  console.error(error);
  process.exit(1);
});
