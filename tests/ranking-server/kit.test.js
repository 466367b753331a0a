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
// The kit as the server runs it.
const kit = (file) => require(path.join(env("TOOLS"), file));

// A player's request as the game makes it: the application id and the REST key. The address a
// request comes from is 127.0.0.1 but for the rate limit's cases.
// A header given as undefined is left out.
function Player(method, where, { body, headers = {}, address = kAddress, from } = {}) {
  const url = new URL(`${address}${where}`);
  const text = body === undefined || typeof body === "string" ? body : JSON.stringify(body);
  const all = {
    "X-Parse-Application-Id": env("APPLICATION_ID"),
    "X-Parse-REST-API-Key": env("REST_KEY"),
    ...(text === undefined ? {} : { "Content-Type": "application/json", "Content-Length": Buffer.byteLength(text) }),
    ...headers,
  };
  const options = {
    method,
    localAddress: from,
    // A connection each: the server may close one after a refusal it answered early.
    agent: false,
    headers: Object.fromEntries(Object.entries(all).filter(([, value]) => value !== undefined)),
  };
  return new Promise((resolve, reject) => {
    const request = http.request(url, options, (response) => {
      let answer = "";
      response.setEncoding("utf8");
      response.on("data", (chunk) => (answer += chunk));
      response.on("end", () => {
        const json = /json/.test(response.headers["content-type"]) && answer;
        resolve({ status: response.statusCode, headers: response.headers, body: json ? JSON.parse(answer) : null });
      });
    });
    request.on("error", reject);
    request.end(text);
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
    "a score of 1 ms": { name: "Cheat", score: 10_000 },
    "a score a millisecond under the fastest clear": { name: "Cheat", score: kit("boards.js").kFastestClearTicks - 10_000 },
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
  const flags = "🇯🇵".repeat(12);
  const fastest = kit("boards.js").kFastestClearTicks;
  for (const body of [kValid, { name: flags, score: fastest }, { name: "123456789012", score: 863_999_990_000 }]) {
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
    Master("POST", `/classes/${kBoard}`, { name: `p${i}`, score: (i + 1) * 1_000_000 }));
  assert.ok((await Promise.all(sends)).every((answer) => answer.status === 201));
  const { body } = await Player("GET", `/classes/${kBoard}?order=score,createdAt&limit=100`);
  assert.equal(body.results.length, 100);
  assert.equal(body.results[0].name, "p0");
  Refused(await Player("GET", `/classes/${kBoard}?order=score,createdAt&limit=1000000`), kForbidden);
  const { body: bulk } = await Master("GET", `/classes/${kBoard}?order=score,createdAt&limit=1000000`);
  assert.equal(bulk.results.length, 100, "the limit binds the master key too");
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

// The game names its send, so that after a lost answer the repeat's refusal as a duplicate still
// leaves it the object's id to look up.
test("a send may name its object in the server's own form of id, and the repeat finds it by that id", async () => {
  await Purge();
  const headers = { "X-Parse-Request-Id": `named-${process.pid}-${Date.now()}` };
  const body = { objectId: "Own0bject1", ...kValid };
  const first = await Player("POST", `/classes/${kBoard}`, { body, headers });
  assert.equal(first.status, 201, JSON.stringify(first));
  assert.equal(first.body.objectId, "Own0bject1");
  Refused(await Player("POST", `/classes/${kBoard}`, { body, headers }), kDuplicate);
  const where = encodeURIComponent(JSON.stringify({ objectId: "Own0bject1" }));
  const found = await Player("GET", `/classes/${kBoard}?where=${where}`);
  assert.deepEqual(found.body.results.map(({ name, score }) => ({ name, score })), [kValid]);
  for (const objectId of ["x/../y", "short", "Own0bject1Own0bject1", "name with spaces"]) {
    Refused(await Player("POST", `/classes/${kBoard}`, { body: { objectId, ...kValid } }));
  }
  assert.deepEqual(await Stored(), [kValid]);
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

// The table the game's tests read too: what a player may type, and what the game sends for it.
const kNames = JSON.parse(fs.readFileSync(path.join(__dirname, "..", "data", "player-names.json"), "utf8")).names;
const Typed = ({ typed }) => typed.map((piece) => (Array.isArray(piece) ? piece[0].repeat(piece[1]) : piece)).join("");

test("names get the verdicts of the shared table, and what the game sends is stored", async (t) => {
  await Purge();
  const { NameRefusal } = kit("boards.js");
  for (const [i, row] of kNames.entries()) {
    await t.test(row.why, async () => {
      const typed = Typed(row);
      assert.equal(NameRefusal(typed) === null, row.verdict === "accepted", NameRefusal(typed) ?? "accepted");
      assert.equal(NameRefusal(row.sent), null, "the game's own send");
      // Each row from an address of its own, so that no write limit decides the case.
      const from = `127.0.${1 + (i >> 8)}.${i & 255}`;
      const answer = await Player("POST", `/classes/${kBoard}`, { body: { name: typed, score: kValid.score }, from });
      if (row.verdict === "accepted") assert.equal(answer.status, 201, JSON.stringify(answer));
      else Refused(answer);
      const sent = await Player("POST", `/classes/${kBoard}`, { body: { name: row.sent, score: kValid.score }, from });
      assert.equal(sent.status, 201, JSON.stringify(sent));
    });
  }
  const stored = (await Stored()).map(({ name }) => name);
  const expected = kNames.flatMap((row) => (row.verdict === "accepted" ? [Typed(row), row.sent] : [row.sent]));
  assert.deepEqual(stored, expected, "nothing refused was stored");
});

test("the poison name, one letter and 600 000 combining marks, is refused and leaves the list as it was", async () => {
  await Purge();
  assert.equal((await Player("POST", `/classes/${kBoard}`, { body: kValid })).status, 201);
  Refused(await Player("POST", `/classes/${kBoard}`, { body: { name: `a${"\u0301".repeat(600_000)}`, score: 10_000_000 } }));
  // Half as many marks each, twice: still far past the bytes a name may have.
  Refused(await Player("POST", `/classes/${kBoard}`, { body: { name: `b${"\u0301".repeat(300_000)}`, score: 10_000_000 } }));
  const list = await Player("GET", `/classes/${kBoard}?order=score%2CcreatedAt&limit=100`);
  assert.deepEqual(list.body.results.map(({ name, score }) => ({ name, score })), [kValid]);
});

const kList = `/classes/${kBoard}`;
const kTop = "order=score,createdAt&limit=100";
const Where = (where) => `where=${encodeURIComponent(JSON.stringify(where))}`;
// As the official SDK sends a query: a POST whose body holds the query and the keys.
const Sdk = (query, key = { _JavaScriptKey: env("JAVASCRIPT_KEY") }) => ({
  body: JSON.stringify({ ...query, _method: "GET", _ApplicationId: env("APPLICATION_ID"), ...key }),
  headers: { "Content-Type": "text/plain", "X-Parse-Application-Id": undefined, "X-Parse-REST-API-Key": undefined },
});

test("the public keys read in the game's shapes only; the master key reads as it likes", async (t) => {
  await Purge();
  const { body: row } = await Player("POST", kList, { body: kValid });
  const kept = { where: { objectId: row.objectId } };
  const root = new URL(kAddress);
  const refused = {
    "a skip": ["GET", `${kList}?${kTop}&skip=1`],
    "a skip alone": ["GET", `${kList}?skip=9999900`],
    "the order reversed": ["GET", `${kList}?order=-score,createdAt&limit=100`],
    "an order by name": ["GET", `${kList}?order=name,createdAt&limit=100`],
    "an order by score alone": ["GET", `${kList}?order=score&limit=100`],
    "no order": ["GET", `${kList}?limit=100`],
    "a limit of 101": ["GET", `${kList}?order=score,createdAt&limit=101`],
    "a limit written 1e2": ["GET", `${kList}?order=score,createdAt&limit=1e2`],
    "a pattern on the name": ["GET", `${kList}?${Where({ name: { $regex: "^a" } })}`],
    "a pattern on the id": ["GET", `${kList}?${Where({ objectId: { $regex: "." } })}`],
    "the id and another condition": ["GET", `${kList}?${Where({ objectId: row.objectId, name: "No Name" })}`],
    "a condition on the score": ["GET", `${kList}?${kTop}&${Where({ score: { $gt: 0 } })}`],
    "the id look-up in an order": ["GET", `${kList}?${Where(kept.where)}&order=score,createdAt`],
    "the where as brackets": ["GET", `${kList}?where[objectId]=${row.objectId}`],
    "a count": ["GET", `${kList}?count=1&limit=0`],
    "a count beside the list": ["GET", `${kList}?${kTop}&count=1`],
    "an include": ["GET", `${kList}?${kTop}&include=name`],
    "keys other than the game's": ["GET", `${kList}?${kTop}&keys=objectId`],
    "excluded keys": ["GET", `${kList}?${kTop}&excludeKeys=name`],
    "an explain": ["GET", `${kList}?${kTop}&explain=true`],
    "a hint": ["GET", `${kList}?${kTop}&hint=_id_`],
    "an order given twice": ["GET", `${kList}?${kTop}&order=score,createdAt`],
    "a read with a body": ["GET", `${kList}?${kTop}`, { body: { skip: 9999900 } }],
    "the SDK's form with a skip": ["POST", kList, Sdk({ where: {}, skip: 9999900, limit: 100 })],
    "the SDK's form with a pattern": ["POST", kList, Sdk({ where: { name: { $regex: "^a" } } })],
    "a send with parameters": ["POST", `${kList}?skip=1`, { body: kValid }],
    "a HEAD of the list": ["HEAD", `${kList}?${kTop}`],
    "a batch": ["POST", "/batch", { body: { requests: [{ method: "GET", path: `/parse${kList}`, body: { skip: 1 } }] } }],
    "an aggregate": ["GET", `/aggregate/${kBoard}?group=${encodeURIComponent('{"objectId":null}')}`],
    "another class": ["GET", `/classes/Ranking_Cheat?${kTop}`],
    "the banned names": ["GET", "/classes/BannedName?order=score,createdAt"],
    "the users": ["GET", "/users"],
    "a cloud function": ["POST", "/functions/hello", { body: {} }],
    "the configuration": ["GET", "/config"],
    "the server's information": ["GET", "/serverInfo"],
    "the schemas": ["GET", "/schemas"],
    "a file": ["POST", "/files/a.txt", { body: "text", headers: { "Content-Type": "text/plain" } }],
    "an address with two slashes": ["GET", `/${kList}?skip=1`],
    "the mount in capitals": ["GET", `${kList}?skip=1`, { address: `${root.origin}/PARSE` }],
    "the class's name encoded": ["GET", `/classes/Ranking%5FHard?skip=1`],
  };
  for (const [what, [method, where, options = {}]] of Object.entries(refused)) {
    await t.test(`refused: ${what}`, async () => {
      const answer = await Player(method, where, options);
      assert.equal(answer.status, 400, JSON.stringify(answer));
      if (method !== "HEAD") {
        assert.equal(answer.body.code, kForbidden, JSON.stringify(answer.body));
        assert.match(answer.body.error, /^not a request the game makes/);
      }
    });
  }
  const served = {
    "the game's list, as it encodes it": ["GET", `${kList}?order=score%2CcreatedAt&limit=100`],
    "the game's list with no rows": ["GET", `${kList}?order=score,createdAt&limit=0`],
    "the game's list of its keys": ["GET", `${kList}?${kTop}&keys=name,score`],
    "the look-up of a kept id": ["GET", `${kList}?${Where(kept.where)}`],
    "the SDK's look-up of an id": ["POST", kList, Sdk({ ...kept, limit: 1 })],
    "one row by its id": ["GET", `${kList}/${row.objectId}`],
    "a send": ["POST", kList, { body: kValid }, 201],
    "the health check": ["GET", "/health"],
    "the health check's headers": ["HEAD", "/health"],
    "a browser's preflight": ["OPTIONS", "/batch"],
  };
  for (const [what, [method, where, options = {}, status = 200]] of Object.entries(served)) {
    await t.test(`served: ${what}`, async () => {
      const answer = await Player(method, where, options);
      assert.equal(answer.status, status, JSON.stringify(answer));
    });
  }
  await t.test("served: the official SDK's look-up of an id", () => {
    const read = spawnSync("node", [path.join(env("TOOLS"), "read-back.js"), kAddress, kBoard, row.objectId], { encoding: "utf8" });
    assert.equal(read.status, 0, read.stderr);
    assert.deepEqual(JSON.parse(read.stdout), kValid);
  });
  await t.test("the master key: a skip, a count, a pattern and a batch", async () => {
    const master = { "X-Parse-Master-Key": env("MASTER_KEY") };
    for (const where of [`${kList}?skip=1`, `${kList}?count=1&limit=0`, `${kList}?${Where({ name: { $regex: "^N" } })}`]) {
      const answer = await Player("GET", where, { headers: master });
      assert.equal(answer.status, 200, JSON.stringify(answer));
    }
    const batch = await Player("POST", "/batch", {
      headers: master, body: { requests: [{ method: "GET", path: `/parse${kList}`, body: { skip: 0 } }] } });
    assert.equal(batch.status, 200, JSON.stringify(batch));
    const sdk = await Player("POST", kList, Sdk({ where: {}, skip: 1 }, { _MasterKey: env("MASTER_KEY") }));
    assert.equal(sdk.status, 200, JSON.stringify(sdk));
    const wrong = await Player("GET", `${kList}?skip=1`, { headers: { "X-Parse-Master-Key": "not-the-key" } });
    Refused(wrong, kForbidden);
  });
});

// A statement on the server's database, past Parse Server.
async function Sql(text, values) {
  const { Client } = require(path.join(env("TOOLS"), "node_modules", "pg"));
  const client = new Client({ connectionString: env("DATABASE") });
  await client.connect();
  try {
    await client.query(text, values);
  } finally {
    await client.end();
  }
}

// The operator's tool, run as scripts/ranking-admin.sh runs it.
function Admin(...args) {
  const run = spawnSync("node", [path.join(env("TOOLS"), "admin.js"), ...args], { encoding: "utf8" });
  return { status: run.status, lines: run.stdout.split("\n").filter(Boolean), errors: run.stderr };
}

test("the operator lists a board's fastest rows, deletes one, and bans a name from every board", async () => {
  await Purge();
  const cheat = `Cheat${process.pid}`;
  for (const [name, score] of [["Slow", 90_000_000], [cheat, 2_000_000], ["Quick", 5_000_000]]) {
    assert.equal((await Player("POST", kList, { body: { name, score } })).status, 201);
  }
  // A row stored before the kit refused such names, shown so that the terminal neither hides nor
  // turns it.
  assert.equal((await Master("POST", kList, { name: "old", score: 80_000_000 })).status, 201);
  await Sql(`UPDATE "${kBoard}" SET "name" = $1 WHERE "name" = 'old'`, [`\u202e${"\u0301".repeat(1000)}`]);
  const fastest = Admin("fastest", "hard", "3");
  assert.equal(fastest.status, 0, fastest.errors);
  const columns = fastest.lines.map((line) => line.split("\t"));
  assert.deepEqual(columns.map((row) => row.slice(0, 3)), [
    ["1", "00:00:200", JSON.stringify(cheat)],
    ["2", "00:00:500", '"Quick"'],
    ["3", "00:08:000", `"\\u{202e}${"\u0301".repeat(51)}... (2003 bytes)`],
  ]);
  assert.deepEqual(columns.map((row) => row[5]), [undefined, undefined, "refused now: name may be at most 256 bytes long"]);
  const id = fastest.lines[0].split("\t")[3];
  assert.equal(Admin("delete", kBoard, id).status, 0);
  assert.equal(Admin("delete", kBoard, id).status, 1, "a row deleted is gone");
  assert.deepEqual((await Stored()).map(({ name }) => name).slice(0, 2), ["Slow", "Quick"]);

  const ban = Admin("ban", cheat);
  assert.equal(ban.status, 0, ban.errors);
  assert.ok(Admin("bans").lines.includes(JSON.stringify(cheat)));
  for (const board of ["Ranking_Easy", kBoard]) {
    Refused(await Player("POST", `/classes/${board}`, { body: { name: cheat, score: 5_000_000 } }), kInvalid);
  }
  assert.equal((await Player("POST", kList, { body: { name: `${cheat}x`, score: 5_000_000 } })).status, 201,
               "only the name itself is banned");
  assert.equal(Admin("unban", cheat).status, 0);
  assert.equal((await Player("POST", kList, { body: { name: cheat, score: 5_000_000 } })).status, 201);

  for (const args of [[], ["fastest", "sideways"], ["fastest", "hard", "0"], ["delete", "hard"], ["ban"], ["drop"]]) {
    const wrong = Admin(...args);
    assert.equal(wrong.status, 2, `${args.join(" ")}: ${wrong.errors}`);
    assert.match(wrong.errors, /usage: admin\.js/);
  }
});

// More rows than one batch deletes, so that each batch must go on where the last one stopped.
test("the pruning job deletes a large board's tail in batches and keeps its best rows", async () => {
  await Purge();
  const { Client } = require(path.join(env("TOOLS"), "node_modules/pg"));
  const client = new Client({ connectionString: env("DATABASE") });
  await client.connect();
  try {
    // Scores of 25 000 rows in a shuffled order, pairs of them equal, all at one time of creation.
    await client.query(`
      INSERT INTO "${kBoard}" ("objectId", "createdAt", "updatedAt", "name", "score")
      SELECT 'r' || lpad(i::text, 9, '0'), '2027-01-01', '2027-01-01', 'p' || i, (1 + (i * 7919) % 12500) * 10000
      FROM generate_series(0, 24999) AS i`);
    const pruned = spawnSync("node", [path.join(env("TOOLS"), "prune.js"), "100"], { encoding: "utf8" });
    assert.equal(pruned.status, 0, pruned.stderr);
    assert.match(pruned.stdout, new RegExp(`${kBoard}: 24900 dropped in 3 batches`));
    const { rows } = await client.query(`SELECT "score", "objectId" FROM "${kBoard}" ORDER BY "score", "objectId"`);
    assert.equal(rows.length, 100);
    assert.deepEqual([rows[0].score, rows.at(-1).score], [10_000, 500_000], "the fifty best scores, two rows each");
  } finally {
    await client.end();
  }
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
    // The seconds until the window that refused it ends: within the hour, and at least one.
    const wait = Number(over.headers["retry-after"]);
    assert.ok(Number.isInteger(wait) && wait >= 1 && wait <= 3600, `Retry-After: ${over.headers["retry-after"]}`);
    const list = `/classes/${kBoard}?order=score,createdAt&limit=1`;
    assert.equal((await Player("GET", list, { address, from: "127.0.0.2" })).status, 200);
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
