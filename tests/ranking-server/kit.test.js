// What the ranking server kit lets a player do to a board, and what it refuses, against the
// throwaway server of scripts/with-parse-server.sh:
//   bash scripts/with-parse-server.sh node --test tests/ranking-server/
"use strict";
const assert = require("node:assert/strict");
const { spawn, spawnSync } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const { test, before, after } = require("node:test");

const env = (name) => process.env[`VOXTRENCH_TEST_PARSE_${name}`];
const kAddress = env("ADDRESS");
const kBoard = "Ranking_Hard";
const kValid = { name: "No Name", score: 623450000 };

// A player's request as the game makes it: the application id and the REST key. The address a
// request comes from is 127.0.0.1 but for the rate limit's cases.
function Player(method, where, { body, headers = {}, address = kAddress, from } = {}) {
  const url = new URL(`${address}${where}`);
  const options = {
    method,
    localAddress: from,
    // A connection each: the server may close one after a refusal it answered early.
    agent: false,
    headers: {
      "X-Parse-Application-Id": env("APPLICATION_ID"),
      "X-Parse-REST-API-Key": env("REST_KEY"),
      ...(body === undefined ? {} : { "Content-Type": "application/json" }),
      ...headers,
    },
  };
  return new Promise((resolve, reject) => {
    const request = http.request(url, options, (response) => {
      let text = "";
      response.setEncoding("utf8");
      response.on("data", (chunk) => (text += chunk));
      response.on("end", () => resolve({ status: response.statusCode, body: text ? JSON.parse(text) : null }));
    });
    request.on("error", reject);
    request.end(body === undefined ? undefined : JSON.stringify(body));
  });
}

function Master(method, where, body) {
  return Player(method, where, { body, headers: { "X-Parse-Master-Key": env("MASTER_KEY") } });
}

async function Stored() {
  const { body } = await Master("GET", `/classes/${kBoard}?order=createdAt&limit=100`);
  return body.results.map(({ name, score }) => ({ name, score }));
}

// A hundred at a time: the limit binds the master key too.
async function Purge() {
  for (;;) {
    const { body } = await Master("GET", `/classes/${kBoard}?keys=objectId&limit=100`);
    if (!body.results.length) return;
    await Promise.all(body.results.map(({ objectId }) => Master("DELETE", `/classes/${kBoard}/${objectId}`)));
  }
}

const kInvalid = 142;
const kForbidden = 119;
const kDuplicate = 159;

// Refused as a request the sender must not repeat, for the reason given when there is one.
function Refused(answer, code) {
  assert.ok(answer.status >= 400 && answer.status < 500, `refused with a client error: ${JSON.stringify(answer)}`);
  if (code !== undefined) assert.equal(answer.body.code, code, JSON.stringify(answer.body));
}

before(() => assert.ok(kAddress, "no server: run this through scripts/with-parse-server.sh"));

test("a board refuses what no clear makes, and stores nothing of it", async (t) => {
  await Purge();
  const cases = {
    "a score of -1": { name: "Cheat", score: -1 },
    "a score of 0": { name: "Cheat", score: 0 },
    "no score": { name: "Cheat" },
    "a score as text": { name: "Cheat", score: "623450000" },
    "a score of part of a millisecond": { name: "Cheat", score: 623450001 },
    "a score of a day": { name: "Cheat", score: 864_000_000_000 },
    "a third field": { ...kValid, rank: 1 },
    "an ACL of its own": { ...kValid, ACL: { "*": { read: true } } },
    "a 13-character name": { name: "Thirteen char", score: 623450000 },
    "a name with a control character": { name: "Bell\u0007", score: 623450000 },
    "no name": { score: 623450000 },
  };
  for (const [what, body] of Object.entries(cases)) {
    await t.test(what, async () => Refused(await Player("POST", `/classes/${kBoard}`, { body }), kInvalid));
  }
  assert.deepEqual(await Stored(), []);
});

test("a valid send is stored, and the game finds and gets it by its id", async () => {
  await Purge();
  // Twelve characters as a player counts them, though each is several code points.
  const families = "👨‍👩‍👧‍👦".repeat(12);
  for (const body of [kValid, { name: families, score: 10_000 }, { name: "", score: 863_999_990_000 }]) {
    const created = await Player("POST", `/classes/${kBoard}`, { body });
    assert.equal(created.status, 201, JSON.stringify(created));
    const where = encodeURIComponent(JSON.stringify({ objectId: created.body.objectId }));
    const found = await Player("GET", `/classes/${kBoard}?where=${where}`);
    assert.deepEqual(found.body.results.map(({ name, score }) => ({ name, score })), [body]);
    const got = await Player("GET", `/classes/${kBoard}/${created.body.objectId}`);
    assert.deepEqual({ name: got.body.name, score: got.body.score }, body);
  }
});

test("a player cannot change, delete or count rows, nor make a class or an account", async () => {
  await Purge();
  const { body: theirs } = await Player("POST", `/classes/${kBoard}`, { body: kValid });
  Refused(await Player("PUT", `/classes/${kBoard}/${theirs.objectId}`, { body: { score: 10_000 } }), kForbidden);
  Refused(await Player("DELETE", `/classes/${kBoard}/${theirs.objectId}`), kForbidden);
  Refused(await Player("GET", `/classes/${kBoard}?count=1&limit=0`), kForbidden);
  Refused(await Player("POST", "/classes/Ranking_Cheat", { body: kValid }), kForbidden);
  Refused(await Player("POST", "/schemas/Ranking_Cheat", { body: { className: "Ranking_Cheat" } }));
  Refused(await Player("POST", "/users", { body: { username: "cheat", password: "cheat-cheat" } }), kForbidden);
  Refused(await Player("POST", "/users", { body: { authData: { anonymous: { id: "7c9f2f6e-6a4f-4bd4-9d2c-1d1e2f3a4b5c" } } } }));
  assert.deepEqual(await Stored(), [kValid]);
});

test("a list holds at most a hundred rows, however many are asked for", async () => {
  await Purge();
  const sends = Array.from({ length: 101 }, (_, i) =>
    Master("POST", `/classes/${kBoard}`, { name: `p${i}`, score: (i + 1) * 10_000 }));
  assert.ok((await Promise.all(sends)).every((answer) => answer.status === 201));
  const { body } = await Player("GET", `/classes/${kBoard}?order=score,createdAt&limit=1000000`);
  assert.equal(body.results.length, 100);
  assert.equal(body.results[0].name, "p0");
});

test("a send repeated with its request id is stored once", async () => {
  await Purge();
  const headers = { "X-Parse-Request-Id": `send-${process.pid}-${Date.now()}` };
  const first = await Player("POST", `/classes/${kBoard}`, { body: kValid, headers });
  assert.equal(first.status, 201);
  Refused(await Player("POST", `/classes/${kBoard}`, { body: kValid, headers }), kDuplicate);
  assert.equal((await Player("POST", `/classes/${kBoard}`, { body: kValid })).status, 201, "another send is not a repeat");
  assert.deepEqual(await Stored(), [kValid, kValid]);
});

test("the pruning job keeps each board's best rows, in the list's order", async () => {
  await Purge();
  // Five more than it keeps, the slowest first; the last sent ties with the hundredth best.
  const scores = [...Array.from({ length: 104 }, (_, i) => (200 - i) * 10_000), 196 * 10_000];
  for (const [i, score] of scores.entries()) {
    assert.equal((await Master("POST", `/classes/${kBoard}`, { name: `p${i}`, score })).status, 201);
  }
  const pruned = spawnSync("node", [path.join(env("TOOLS"), "prune.js"), "100"], { encoding: "utf8" });
  assert.equal(pruned.status, 0, pruned.stderr);
  const { body } = await Master("GET", `/classes/${kBoard}?order=score,createdAt&limit=100&keys=name,score`);
  const kept = body.results.map(({ name }) => name);
  assert.equal(kept.length, 100);
  assert.equal(kept[0], "p103");
  assert.deepEqual(kept.slice(-3), ["p6", "p5", "p4"], "of two equal scores the earlier stays");
  const { body: rest } = await Master("GET", `/classes/${kBoard}?order=score,createdAt&skip=100&keys=name`);
  assert.deepEqual(rest.results, []);
});

// A server of the kit's own with a write limit of two an hour, so that no clock decides the case.
test("writes from one address stop at the limit; reads and other addresses go on", async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-kit-"));
  const config = JSON.parse(fs.readFileSync(process.env.VOXTRENCH_RANKING_CONFIG, "utf8"));
  config.writeLimit = { count: 2, seconds: 3600 };
  fs.writeFileSync(path.join(folder, "config.json"), JSON.stringify(config));
  const port = await FreePort();
  const address = `http://127.0.0.1:${port}/parse`;
  const server = spawn("node", [path.join(env("TOOLS"), "server.js"), String(port)], {
    env: { ...process.env, VOXTRENCH_RANKING_CONFIG: path.join(folder, "config.json"), PARSE_SERVER_LOGS_FOLDER: folder },
    stdio: "ignore",
  });
  try {
    await Healthy(address, server);
    const send = (from) => Player("POST", `/classes/${kBoard}`, { body: kValid, address, from });
    assert.equal((await send("127.0.0.2")).status, 201);
    Refused(await Player("POST", `/classes/${kBoard}`, { body: { score: -1 }, address, from: "127.0.0.2" }));
    const over = await send("127.0.0.2");
    assert.equal(over.status, 429, JSON.stringify(over));
    assert.equal((await Player("GET", `/classes/${kBoard}?limit=1`, { address, from: "127.0.0.2" })).status, 200);
    assert.equal((await send("127.0.0.3")).status, 201);
  } finally {
    server.kill();
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

function FreePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function Healthy(address, server) {
  for (let attempt = 0; attempt < 300; ++attempt) {
    if (server.exitCode !== null) throw new Error("the kit's server stopped");
    const healthy = await fetch(`${address}/health`).then((r) => r.ok, () => false);
    if (healthy) return;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  throw new Error("the kit's server did not start");
}

after(Purge);
