#!/usr/bin/env node
// Serves a folder on 127.0.0.1, gzipped where the browser takes it, as a phone would get the page
// from a web server. Prints the address once it listens.
//   node scripts/serve-web.js FOLDER [PORT]     (port 0, the default, picks a free one)
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".json": "application/json",
  ".ini": "text/plain; charset=utf-8",
};

// `cacheControl` is what the answers tell the browser: by default to ask again each time, so that a
// new build shows at once (the service worker keeps the offline copy); a test may play a host that
// lets the browser keep files for a year.
function Serve(folder, port, cacheControl = "no-cache") {
  const root = path.resolve(folder);
  const gzipped = new Map();
  const server = http.createServer((request, response) => {
    const pathname = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(root, pathname.endsWith("/") ? pathname + "index.html" : pathname);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found\n");
      return;
    }
    const stat = fs.statSync(file);
    const headers = {
      "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
      "Cache-Control": cacheControl,
    };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      const key = `${file}:${stat.mtimeMs}`;
      if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(key);
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

module.exports = { Serve };

if (require.main === module) {
  const [folder, port = "0"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: serve-web.js FOLDER [PORT]");
    process.exit(2);
  }
  Serve(folder, Number(port)).then((server) => {
    console.log(`Voxtrench is served at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops it)`);
  });
}
