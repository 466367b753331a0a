// A returning player gets a new build from a host that lets the browser keep every file for a
// year: the packager's changed setting at the first reload, the whole new build at the next start.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { test, before, after } = require("node:test");
const { kPage, Launch, Phone, StartGame, PlayToClear } = require("./phone.js");

const kYear = "max-age=31536000";

// A ranking server that only notes what reaches it, answering as Parse Server does to a page of
// another origin.
class RankingServer {
  constructor() {
    this.requests = [];
    this.server = http.createServer((request, response) => {
      this.requests.push(`${request.method} ${request.url}`);
      response.writeHead(request.method === "OPTIONS" ? 204 : 200, {
        "Access-Control-Allow-Origin": "*",
        "Access-Control-Allow-Headers": "*",
        "Access-Control-Allow-Methods": "GET, POST",
        "Content-Type": "application/json",
      });
      response.end(request.method === "OPTIONS" ? undefined : '{"results":[]}');
    });
  }

  Listen() {
    return new Promise((resolve) =>
      this.server.listen(0, "127.0.0.1", () => resolve(`http://127.0.0.1:${this.server.address().port}`)));
  }
}

async function Until(found, what, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await found();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Build B as a new build differs from A: another page, another worker's cache, and the packager's
// settings putting the ranking on a server.
function MakeBuildB(folder, rankingAddress) {
  const index = path.join(folder, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<title>", '<meta name="voxtrench-build" content="B">\n<title>'));
  const worker = path.join(folder, "sw.js");
  fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const CACHE = "voxtrench-(\w+)"/, 'const CACHE = "voxtrench-$1b"'));
  fs.writeFileSync(path.join(folder, "settings.ini"),
                   [`ObjectStoreAddress = ${rankingAddress}/parse`, "ObjectStoreApplicationId = voxtrench",
                    "ObjectStoreRestKey = update-test"].join("\n") + "\n");
}

const Build = (page) => page.evaluate(() => document.querySelector('meta[name="voxtrench-build"]')?.content ?? "A");

let folder;
let session;
let phone;
const ranking = new RankingServer();

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-update-"));
  fs.cpSync(kPage, folder, { recursive: true });
  session = await Launch(folder, kYear);
  phone = new Phone(await session.context.newPage());
});

after(async () => {
  if (session) await session.close();
  ranking.server.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

test("build A is kept by its service worker and by the browser's HTTP cache", async () => {
  await phone.Open(`${session.address}?seed=7`);
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  assert.equal(await Build(phone.page), "A");
});

test("after one reload the page reads build B's settings, while build A's files run on whole", async () => {
  MakeBuildB(folder, await ranking.Listen());
  await phone.Reload();
  assert.equal(await Build(phone.page), "A", "a running page does not mix two builds");
  await StartGame(phone);
  await PlayToClear(phone);
  await Until(() => ranking.requests.some((request) => request.includes("/parse/")), "the ranking asked of B's server");
});

test("at the next start build B's worker has taken over, with B's files fetched past the HTTP cache", async () => {
  await phone.page.waitForFunction(() =>
    navigator.serviceWorker.getRegistration().then((registration) => registration.waiting !== null), null,
    { timeout: 20000 });
  await phone.page.close();
  const workerB = await Until(async () => {
    for (const worker of session.context.serviceWorkers()) {
      if ((await worker.evaluate(() => CACHE).catch(() => "")).endsWith("b")) return worker;
    }
    return null;
  }, "build B's worker");
  await Until(() => workerB.evaluate(() => self.registration.waiting === null && self.registration.active !== null),
              "build B's worker to take over");
  phone = new Phone(await session.context.newPage());
  await phone.Open(`${session.address}?seed=7`);
  assert.equal(await Build(phone.page), "B");
  assert.equal(await phone.page.evaluate(() => caches.keys().then((keys) => keys.length)), 1, "build A's cache is gone");
  assert.deepEqual(phone.errors, [], "no script error on the page");
});
