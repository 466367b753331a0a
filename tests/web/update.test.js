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

// The life of every service worker version the browser keeps, as DevTools tells it to a blank page:
// that page is no client of the game's, so it holds no build's worker in place, and the browser tells
// it whether or not a worker runs, where a handle to a running worker goes stale once the browser
// stops that worker. `Until` waits, on no clock, until the versions' states, oldest first, pass `holds`.
async function ServiceWorkers(context) {
  const page = await context.newPage();
  const devtools = await context.newCDPSession(page);
  const versions = new Map();
  const waits = new Set();
  devtools.on("ServiceWorker.workerVersionUpdated", (event) => {
    for (const { versionId, status } of event.versions) versions.set(versionId, status);
    for (const wait of waits) wait();
  });
  await devtools.send("ServiceWorker.enable");
  const states = () => [...versions].sort(([a], [b]) => Number(a) - Number(b)).map(([, status]) => status);
  return {
    Until: (holds) => new Promise((resolve) => {
      const wait = () => {
        if (!holds(states())) return;
        waits.delete(wait);
        resolve();
      };
      waits.add(wait);
      wait();
    }),
    close: () => page.close(),
  };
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
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 0 });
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
  const workers = await ServiceWorkers(session.context);
  // B's worker waits beside A's while A's page is open; the browser lets it take over once that page
  // is closed, and a page opened before then would still be A's.
  await workers.Until((versions) => versions.join() === "activated,installed");
  await phone.page.close();
  await workers.Until((versions) => versions.join() === "redundant,activated");
  await workers.close();
  phone = new Phone(await session.context.newPage());
  await phone.Open(`${session.address}?seed=7`);
  assert.equal(await Build(phone.page), "B");
  assert.equal(await phone.page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) =>
    registration.waiting === null && registration.active === navigator.serviceWorker.controller)), true,
               "build B's worker controls the page, with none waiting");
  assert.equal(await phone.page.evaluate(() => caches.keys().then((keys) => keys.length)), 1, "build A's cache is gone");
  assert.deepEqual(phone.errors, [], "no script error on the page");
});
