// How the kit runs for an operator: scripts/ranking-server.sh on a durable PostgreSQL of its own,
// two Parse Server processes under their supervisors, the balancer's configuration in haproxy in
// front, and the backup, restore and start-up checks. It uses the kit that
// scripts/with-parse-server.sh installs:
//   bash scripts/with-parse-server.sh node --test tests/ranking-server/
"use strict";
const assert = require("node:assert/strict");
const { spawn, spawnSync } = require("node:child_process");
const crypto = require("node:crypto");
const fs = require("node:fs");
const http = require("node:http");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { test, before, after } = require("node:test");

const kRoot = path.resolve(__dirname, "../..");
const kTools = process.env.VOXTRENCH_TEST_PARSE_TOOLS;
const kBoard = "Ranking_Normal";
const kList = `/classes/${kBoard}?order=score%2CcreatedAt&limit=100`;
const kParseWriteLimit = 3;

function FreePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const Pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Asks until the answer is what `wanted` accepts, for at most a minute.
async function Until(what, ask, wanted) {
  let last;
  for (let attempt = 0; attempt < 300; ++attempt) {
    last = await ask().catch((error) => error);
    if (wanted(last)) return last;
    await Pause(200);
  }
  throw new Error(`${what}: still ${last?.status ?? last}`);
}

function Request(address, method, where, { body, headers = {}, from, keys } = {}) {
  const url = new URL(`${address}${where}`);
  return new Promise((resolve, reject) => {
    const request = http.request(url, {
      method, localAddress: from, agent: false,
      headers: {
        "X-Parse-Application-Id": keys.appId,
        "X-Parse-REST-API-Key": keys.restAPIKey,
        ...(body === undefined ? {} : { "Content-Type": "application/json" }),
        ...headers,
      },
    }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, raw: Buffer.concat(chunks) }));
    });
    request.on("error", reject);
    request.end(body === undefined ? undefined : JSON.stringify(body));
  });
}

const Json = (answer) => JSON.parse(answer.raw.toString("utf8"));

// A data folder of scripts/ranking-server.sh with a configuration of the test's choosing and the
// kit of the test server (the same files, so the script finds it current).
class Site {
  static async Make(config = {}) {
    const site = new Site();
    site.folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-site-"));
    // The postgres account runs the cluster when the tests run as root.
    fs.chmodSync(site.folder, 0o755);
    fs.symlinkSync(kTools, path.join(site.folder, "kit"));
    const [postgresPort, ...ports] = await Promise.all([FreePort(), FreePort(), FreePort()]);
    site.config = {
      appId: `voxtrench-${crypto.randomBytes(4).toString("hex")}`,
      restAPIKey: crypto.randomBytes(16).toString("hex"),
      javascriptKey: crypto.randomBytes(16).toString("hex"),
      masterKey: crypto.randomBytes(16).toString("hex"),
      databaseURI: `postgres://ranking:${crypto.randomBytes(16).toString("hex")}@127.0.0.1:${postgresPort}/ranking`,
      host: "127.0.0.1",
      ports,
      publicAddress: `http://127.0.0.1:${ports[0]}/parse`,
      trustProxy: "127.0.0.1",
      writeLimit: { count: kParseWriteLimit, seconds: 3600 },
      ...config,
    };
    site.Save();
    return site;
  }

  Save() {
    fs.writeFileSync(path.join(this.folder, "config.json"), JSON.stringify(this.config), { mode: 0o600 });
  }

  Address(i = 0) {
    return `http://127.0.0.1:${this.config.ports[i]}/parse`;
  }

  Script(...args) {
    return spawnSync("bash", [path.join(kRoot, "scripts/ranking-server.sh"), this.folder, ...args], { encoding: "utf8" });
  }

  async Start() {
    this.server = spawn("bash", [path.join(kRoot, "scripts/ranking-server.sh"), this.folder], { stdio: ["ignore", "pipe", "pipe"] });
    this.output = "";
    this.server.stdout.on("data", (data) => (this.output += data));
    this.server.stderr.on("data", (data) => (this.output += data));
    const ended = new Promise((resolve) => this.server.once("exit", resolve));
    await Until("the site's start", () => Promise.race([ended.then(() => "ended"), Pause(200).then(() => this.output)]),
                (output) => output === "ended" || output.includes("Running;"));
    if (!this.output.includes("Running;")) throw new Error(`ranking-server.sh did not start: ${this.output}`);
  }

  async Stop() {
    if (this.server && this.server.exitCode === null) {
      const ended = new Promise((resolve) => this.server.once("exit", resolve));
      this.server.kill("SIGTERM");
      await ended;
    }
  }

  Remove() {
    fs.rmSync(this.folder, { recursive: true, force: true });
  }

  Player(method, where, options = {}) {
    return Request(options.address ?? this.Address(), method, where, { ...options, keys: this.config });
  }

  Master(method, where, body) {
    return this.Player(method, where, { body, headers: { "X-Parse-Master-Key": this.config.masterKey } });
  }

  Health(i) {
    return fetch(`${this.Address(i)}/health`).then((r) => r.status, () => 0);
  }

  Log(i) {
    return fs.readFileSync(path.join(this.folder, "logs", `parse-server-${this.config.ports[i]}.log`), "utf8");
  }

  PostgresPid() {
    return Number(fs.readFileSync(path.join(this.folder, "postgres/postmaster.pid"), "utf8").split("\n")[0]);
  }

  // The cluster's own superuser, over its socket, for what the kit's role may not do.
  Superuser(sql) {
    const port = new URL(this.config.databaseURI).port;
    const psql = AsPostgres(["psql", "-X", "-At", "-h", path.join(this.folder, "postgres"), "-p", port, "-d", "ranking", "-c", sql]);
    assert.equal(psql.status, 0, psql.stderr);
    return psql.stdout.trim();
  }

  Postgres(action) {
    const port = new URL(this.config.databaseURI).port;
    const cluster = path.join(this.folder, "postgres");
    const args = action === "stop" ? ["stop", "-D", cluster, "-m", "fast", "-w"]
      : ["start", "-D", cluster, "-w", "-l", path.join(cluster, "postgres.log"),
         "-o", `-c listen_addresses=127.0.0.1 -p ${port} -k ${cluster}`];
    const ctl = AsPostgres([path.join(PostgresBin(cluster), "pg_ctl"), ...args]);
    assert.equal(ctl.status, 0, ctl.stderr);
  }
}

// As the account that runs the cluster: Debian's postgres when the tests run as root.
function AsPostgres([command, ...args]) {
  return process.getuid() === 0
    ? spawnSync("runuser", ["-u", "postgres", "--", command, ...args], { encoding: "utf8" })
    : spawnSync(command, args, { encoding: "utf8" });
}

function PostgresBin(cluster) {
  return `/usr/lib/postgresql/${fs.readFileSync(path.join(cluster, "PG_VERSION"), "utf8").trim()}/bin`;
}

// The process that serves a port, found by its command line.
function ServerPid(port) {
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const args = fs.readFileSync(`/proc/${entry}/cmdline`, "utf8").split("\0");
      if (args[1]?.endsWith("server.js") && args[2] === String(port)) return Number(entry);
    } catch {
      // A process that ended meanwhile.
    }
  }
  return null;
}

let site;

before(async () => {
  assert.ok(kTools, "no kit: run this through scripts/with-parse-server.sh");
  site = await Site.Make();
  await site.Start();
});

after(async () => {
  await site?.Stop();
  site?.Remove();
});

test("the health check reads through the database: 503 while PostgreSQL is down, 200 once it is back", async () => {
  assert.deepEqual([await site.Health(0), await site.Health(1)], [200, 200]);
  site.Postgres("stop");
  try {
    assert.deepEqual([await site.Health(0), await site.Health(1)], [503, 503]);
  } finally {
    site.Postgres("start");
  }
  await Until("the health check after PostgreSQL's return", () => site.Health(0), (status) => status === 200);
});

test("a start warns of nothing: no option is left to a default Parse Server means to change", () => {
  assert.doesNotMatch(site.Log(1), /DeprecationWarning|warn:/);
  assert.match(site.Log(1), /^$|refused/, "the log holds no more than refusals");
});

test("a crashed Parse process comes back on its own; the other process and PostgreSQL go on", async () => {
  const [port, other] = site.config.ports;
  const crashed = ServerPid(port);
  const postgres = site.PostgresPid();
  process.kill(crashed, "SIGKILL");
  await Until("the crashed process's port", () => site.Health(0), (status) => status !== 200);
  assert.equal(await site.Health(1), 200, "the other process answers meanwhile");
  await Until("the crashed process's return", () => site.Health(0), (status) => status === 200);
  assert.notEqual(ServerPid(port), crashed);
  assert.ok(ServerPid(other));
  assert.equal(site.PostgresPid(), postgres);
  assert.match(site.Log(0), /supervisor: the process ended \(SIGKILL\); starting it again/);
});

test("a board's index dropped in PostgreSQL is made again at the process's next start", async () => {
  const index = `${kBoard}_score_createdAt`;
  const indexes = () => site.Superuser(`SELECT indexdef FROM pg_indexes WHERE indexname = '${index}'`);
  const made = indexes();
  assert.match(made, /\(score, "createdAt"\)/);
  site.Superuser(`DROP INDEX "${index}"`);
  assert.equal(indexes(), "");
  process.kill(ServerPid(site.config.ports[0]), "SIGKILL");
  await Until("the process's return", () => site.Health(0), (status) => status === 200);
  assert.equal(indexes(), made);
});

test("Parse Server connects as a role that is no superuser, owns only its database and has a statement timeout", async () => {
  const role = new URL(site.config.databaseURI).username;
  assert.equal(site.Superuser(
    "SELECT DISTINCT usename FROM pg_stat_activity WHERE datname = 'ranking' AND pid <> pg_backend_pid() AND backend_type = 'client backend'"),
    role, "every connection of the Parse processes");
  assert.equal(site.Superuser(`SELECT rolsuper, rolcreatedb, rolcreaterole, rolreplication FROM pg_roles WHERE rolname = '${role}'`),
               "f|f|f|f");
  assert.equal(site.Superuser(`SELECT string_agg(datname, ',') FROM pg_database WHERE pg_get_userbyid(datdba) = '${role}'`), "ranking");
  const { Client } = require(path.join(kTools, "node_modules/pg"));
  const client = new Client({ connectionString: site.config.databaseURI });
  await client.connect();
  try {
    assert.equal((await client.query("SHOW statement_timeout")).rows[0].statement_timeout, "3s");
    await assert.rejects(client.query("SELECT pg_sleep(5)"), { code: "57014" });
    await assert.rejects(client.query("CREATE DATABASE another"), { code: "42501" });
  } finally {
    await client.end();
  }
});

test("a refused request is one short line in its process's log, with no stack", async () => {
  const cases = {
    "a save its board refuses": ["POST", `/classes/${kBoard}`, { name: "Cheat", score: -1 }],
    "a batch of a path outside the server": ["POST", "/batch", { requests: [{ method: "GET", path: "/elsewhere/classes/Ranking_Easy" }] }],
    "a class that does not exist": ["POST", "/classes/Ranking_Cheat", { name: "Cheat", score: 10_000 }],
  };
  for (const [what, [method, where, body]] of Object.entries(cases)) {
    const before = site.Log(0).length;
    const answer = await site.Player(method, where, { body, from: "127.0.0.9" });
    assert.ok(answer.status >= 400, `${what}: refused, not ${answer.status}`);
    // The log is written after the answer: a look-up of an id that is not there follows the
    // case, and its line closes the case's lines.
    const sentinel = `/classes/${kBoard}/${crypto.randomBytes(5).toString("hex")}`;
    assert.equal((await site.Player("GET", sentinel, { from: "127.0.0.9" })).status, 404);
    const logged = await Until("the look-up's line", async () => site.Log(0).slice(before), (text) => text.includes(`GET /parse${sentinel}`));
    const lines = logged.split("\n").filter(Boolean).slice(0, -1);
    assert.equal(lines.length, 1, `${what}: ${JSON.stringify(lines)}`);
    assert.match(lines[0], new RegExp(`refused ${method} /parse${where} from 127\\.0\\.0\\.9: ${answer.status}`));
    assert.ok(lines[0].length <= 400, `${what}: ${lines[0].length} characters`);
  }
});

test("a backup restored into a fresh data folder serves the same rows to the official SDK", async () => {
  const rows = [{ name: "Before", score: 1_230_000 }, { name: "Backup", score: 4_560_000 }];
  const ids = [];
  for (const row of rows) {
    const created = await site.Master("POST", `/classes/${kBoard}`, row);
    assert.equal(created.status, 201);
    ids.push(Json(created).objectId);
  }
  const backup = path.join(site.folder, "ranking.dump");
  const backedUp = site.Script("backup", backup);
  assert.equal(backedUp.status, 0, backedUp.stderr);

  // The same keys on another machine: other ports here, and a cluster of its own.
  const [postgresPort, ...ports] = await Promise.all([FreePort(), FreePort()]);
  const databaseURI = new URL(site.config.databaseURI);
  databaseURI.port = postgresPort;
  const fresh = await Site.Make({ ...site.config, databaseURI: databaseURI.toString(), ports });
  try {
    const restored = fresh.Script("restore", backup);
    assert.equal(restored.status, 0, restored.stdout + restored.stderr);
    await fresh.Start();
    for (const [i, id] of ids.entries()) {
      const read = spawnSync("node", [path.join(kTools, "read-back.js"), fresh.Address(), kBoard, id], {
        encoding: "utf8",
        env: { ...process.env, VOXTRENCH_TEST_PARSE_APPLICATION_ID: fresh.config.appId,
               VOXTRENCH_TEST_PARSE_JAVASCRIPT_KEY: fresh.config.javascriptKey },
      });
      assert.equal(read.status, 0, read.stderr);
      assert.deepEqual(JSON.parse(read.stdout), rows[i]);
    }
    const again = fresh.Script("restore", backup);
    assert.notEqual(again.status, 0, "a restore over a cluster is refused");
  } finally {
    await fresh.Stop();
    fresh.Remove();
  }
});

test("the script refuses a cluster of a PostgreSQL it does not have, and a kit not installed", async (t) => {
  const cases = {
    "a cluster of PostgreSQL 9": [(folder) => {
      fs.mkdirSync(path.join(folder, "postgres"));
      fs.writeFileSync(path.join(folder, "postgres/PG_VERSION"), "9\n");
    }, /PostgreSQL 9 made .*postgres, and its binaries are not installed: install Debian's postgresql-9/],
    "no kit": [(folder) => fs.unlinkSync(path.join(folder, "kit")), /run .* install/],
  };
  for (const [what, [arrange, message]] of Object.entries(cases)) {
    await t.test(what, async () => {
      const odd = await Site.Make();
      try {
        arrange(odd.folder);
        const started = odd.Script();
        assert.equal(started.status, 1, started.stdout);
        assert.match(started.stderr, message);
      } finally {
        odd.Remove();
      }
    });
  }
});

test("the configuration gets the official SDK's key when made, and when one made before lacks it", () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-setup-"));
  try {
    const Setup = (file) => spawnSync("node", [path.join(kTools, "setup.js"), file, "5432", "8080"], { encoding: "utf8" });
    const made = path.join(folder, "made.json");
    assert.equal(Setup(made).status, 0);
    const older = path.join(folder, "older.json");
    const { javascriptKey, ...before } = JSON.parse(fs.readFileSync(made, "utf8"));
    fs.writeFileSync(older, JSON.stringify(before), { mode: 0o600 });
    const kept = Setup(older);
    assert.equal(kept.status, 0, kept.stderr);
    for (const file of [made, older]) {
      const config = JSON.parse(fs.readFileSync(file, "utf8"));
      assert.match(config.javascriptKey, /^[A-Za-z0-9_-]{32}$/);
      assert.equal(fs.statSync(file).mode & 0o777, 0o600, "it holds the master key");
    }
    const { javascriptKey: added, ...rest } = JSON.parse(fs.readFileSync(older, "utf8"));
    assert.deepEqual(rest, before, "the rest kept as it was");
    assert.notEqual(added, javascriptKey);
    assert.match(kept.stdout, new RegExp(`javascriptKey = ${added}`));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

test("a supervisor's log moves aside at its size and keeps a bounded number of older parts", () => {
  const { RotatingLog } = require(path.join(kTools, "supervise.js"));
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-log-"));
  try {
    const file = path.join(folder, "parse.log");
    const log = new RotatingLog(file, 100, 2);
    for (let i = 0; i < 10; ++i) log.Write(`${String(i).repeat(39)}\n`);
    assert.deepEqual(fs.readdirSync(folder).sort(), ["parse.log", "parse.log.1", "parse.log.2"]);
    assert.equal(fs.readFileSync(file, "utf8"), `${"8".repeat(39)}\n${"9".repeat(39)}\n`, "the newest lines");
    assert.equal(fs.readFileSync(`${file}.2`, "utf8").slice(0, 39), "4".repeat(39), "the oldest part kept");
    // A supervisor started again goes on counting the file it finds.
    new RotatingLog(file, 100, 2).Write("x".repeat(39));
    assert.equal(fs.readFileSync(`${file}.1`, "utf8").slice(0, 39), "8".repeat(39));
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// haproxy with the kit's configuration in front of the site's processes.
async function Balancer(writeLimit, ports = site.config.ports) {
  const { BalancerConfig } = require(path.join(kTools, "balancer.js"));
  const port = await FreePort();
  const file = path.join(site.folder, `haproxy-${port}.cfg`);
  fs.writeFileSync(file, BalancerConfig({
    bind: `127.0.0.1:${port}`, servers: ports.map((p) => `127.0.0.1:${p}`), writeLimit,
  }));
  const child = spawn("haproxy", ["-db", "-f", file], { stdio: "ignore" });
  const address = `http://127.0.0.1:${port}/parse`;
  await Until("the balancer", () => fetch(`${address}/health`).then((r) => r.status), (status) => status === 200);
  return { address, Stop: () => child.kill() };
}

test("the balancer believes no player's X-Forwarded-For, and answers its own 429 with Retry-After", async () => {
  // One process behind it: each process counts its own writes.
  const balancer = await Balancer({ count: kParseWriteLimit + 1, seconds: 600 }, site.config.ports.slice(0, 1));
  try {
    const send = (i) => site.Player("POST", `/classes/${kBoard}`, {
      address: balancer.address, from: "127.0.0.21", body: { name: `p${i}`, score: 623_450_000 },
      headers: { "X-Forwarded-For": `203.0.113.${i}` },
    });
    const statuses = [];
    for (let i = 0; i < kParseWriteLimit + 2; ++i) statuses.push(await send(i));
    assert.deepEqual(statuses.map((answer) => answer.status),
                     [...Array(kParseWriteLimit).fill(201), 429, 429], "Parse Server's limit, then the balancer's");
    assert.equal(statuses.at(-1).headers["retry-after"], "600");
    assert.equal(Json(statuses.at(-1)).code, 155);
  } finally {
    balancer.Stop();
  }
});

test("the balancer answers an address the kit keeps refusing by itself, with Retry-After; other addresses go on", async () => {
  const { kRefusals } = require(path.join(kTools, "balancer.js"));
  const balancer = await Balancer({ count: 30, seconds: 60 });
  try {
    const list = (from, extra = "") => site.Player("GET", `${kList}${extra}`, { address: balancer.address, from });
    const answers = [];
    while (answers.length < kRefusals.count + 3 && answers.at(-1)?.status !== 429) answers.push(await list("127.0.0.41", "&skip=1"));
    const statuses = answers.map((answer) => answer.status);
    assert.deepEqual(statuses.slice(0, kRefusals.count), Array(kRefusals.count).fill(400), "the kit's own refusals first");
    assert.equal(statuses.at(-1), 429, JSON.stringify(statuses));
    assert.equal(answers.at(-1).headers["retry-after"], String(kRefusals.seconds));
    assert.equal((await list("127.0.0.41")).status, 429, "even the game's own list, for a while");
    assert.equal((await list("127.0.0.42")).status, 200);
  } finally {
    balancer.Stop();
  }
});

test("the balancer sends lists gzipped, answers them from its cache, and leaves out a process whose database is gone", async () => {
  const balancer = await Balancer({ count: 30, seconds: 60 });
  try {
    const list = () => site.Player("GET", kList, { address: balancer.address, headers: { "Accept-Encoding": "gzip" } });
    const first = await list();
    assert.equal(first.status, 200);
    assert.equal(first.headers["content-encoding"], "gzip");
    assert.ok(Array.isArray(JSON.parse(zlib.gunzipSync(first.raw)).results));
    // A list asked again within the second comes from the cache, which says how old it is.
    await Until("a list from the cache", async () => { await list(); return list(); },
                (answer) => answer.headers?.age !== undefined);

    site.Postgres("stop");
    try {
      await Until("the balancer's refusal", () => list(), (answer) => answer.status === 503);
    } finally {
      site.Postgres("start");
    }
    await Until("the balancer's return", () => list(), (answer) => answer.status === 200);
  } finally {
    balancer.Stop();
  }
});
