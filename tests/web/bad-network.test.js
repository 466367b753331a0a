// A returning player on a bad network and an open page outliving its build: a host that holds
// settings.ini does not hold the start, which takes the copy kept at the last visit while the late
// answer is kept for the next start; a page left open learns of a new build and offers to reload.
//   node --test tests/web/        (after scripts/build-web.sh)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before, test } = require("node:test");
const { kPage, Launch, Phone } = require("./phone.js");

// The server's own answers behind a gate that, while shut, holds every request for settings.ini.
function GateSettings(server) {
  const serve = server.listeners("request")[0];
  server.removeAllListeners("request");
  const gate = { held: 0, open: Promise.resolve() };
  server.on("request", (request, response) => {
    if (!request.url.startsWith("/settings.ini")) return serve(request, response);
    ++gate.held;
    gate.open.then(() => serve(request, response));
  });
  gate.Shut = () => {
    gate.open = new Promise((resolve) => { gate.Open = resolve; });
  };
  return gate;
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

const Settings = (words) => `# ${words}\n`;
const Kept = (page) => page.evaluate(() => caches.match("settings.ini").then((kept) => kept && kept.text()));
const Read = (page) => page.evaluate(() => Module.voxtrenchSettingsText);
const Build = (page) => page.evaluate(() => document.querySelector('meta[name="voxtrench-build"]')?.content ?? "A");

let folder;
let session;
let gate;
let phone;

before(async () => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-network-"));
  fs.cpSync(kPage, folder, { recursive: true });
  fs.writeFileSync(path.join(folder, "settings.ini"), Settings("first"));
  session = await Launch(folder);
  gate = GateSettings(session.server);
  phone = new Phone(await session.context.newPage());
});

after(async () => {
  if (session) await session.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

test("a first visit reads the host's settings, which the service worker keeps", async () => {
  await phone.Open(`${session.address}?seed=7`);
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 0 });
  assert.equal(await Read(phone.page), Settings("first"));
  assert.equal(await Kept(phone.page), Settings("first"));
});

test("a host holding settings.ini does not hold the start: the kept copy is read, the late answer kept", async () => {
  fs.writeFileSync(path.join(folder, "settings.ini"), Settings("second"));
  gate.Shut();
  const asked = gate.held;
  await phone.Reload();
  assert.ok(gate.held > asked, "the settings were asked of the host");
  assert.equal(await Read(phone.page), Settings("first"), "the game started on the kept copy while the host held");
  gate.Open();
  await Until(async () => (await Kept(phone.page)) === Settings("second"), "the host's late answer to be kept");
  await phone.Reload();
  assert.equal(await Read(phone.page), Settings("second"), "the next start reads it");
});

test("an open page learns of a new build, offers to reload, and reloads into it", async () => {
  const index = path.join(folder, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<title>", '<meta name="voxtrench-build" content="B">\n<title>'));
  const worker = path.join(folder, "sw.js");
  fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const CACHE = "voxtrench-(\w+)"/, 'const CACHE = "voxtrench-$1b"'));
  // The player comes back to the page.
  await phone.page.evaluate(() => document.dispatchEvent(new Event("visibilitychange")));
  await phone.page.waitForFunction(() => !document.getElementById("update").hidden, null, { timeout: 20000 });
  const devtools = await session.context.newCDPSession(phone.page);
  const { nodes } = await devtools.send("Accessibility.getFullAXTree");
  assert.ok(nodes.some((node) => !node.ignored && node.role?.value === "button" && node.name?.value === "Reload"),
            "the offer is a button a screen reader names");
  assert.equal(await Build(phone.page), "A", "nothing changes before the player takes the offer");
  await Promise.all([phone.page.waitForNavigation(), phone.page.click("#update-reload")]);
  await phone.page.evaluate(() => window.voxtrench.ready);
  assert.equal(await Build(phone.page), "B");
  assert.equal(await phone.page.evaluate(() => caches.keys().then((keys) => keys.length)), 1, "build A's cache is gone");
  assert.equal(await phone.page.evaluate(() => document.getElementById("update").hidden), true);
  assert.deepEqual(phone.errors, [], "no script error on the page");
});
