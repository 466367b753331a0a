#!/usr/bin/env node
// The online ranking's server under attack, as an operator runs it: scripts/ranking-server.sh on a
// durable PostgreSQL (fsync on) with two Parse Server processes, a board of a million rows, and
// haproxy with the kit's balancer configuration in front. First 50 players alone play the game's
// sequence after a clear (the look-up of the kept id, the top 100, the send, the top 100 again);
// then the same 50 players beside 10 slow readers (a skip deep into the board, other orders, a
// pattern, a count: what once held PostgreSQL's connections for seconds each) and 2 poisoners
// (sends of names of 600 000 combining marks). It prints the players' requests a second and the
// 99th percentile of their requests' times for both runs, three turns of the two, and the ratios'
// medians (target: within 1.5×).
//   node bench/ranking_load.js [SECONDS]        (20 s a run by default, at most 120)
//
// Everything is on loopback. Every player's sequence and every attacker comes from a loopback
// address of its own (127.16.0.0 and up), and reaches the processes only through the balancer,
// whose address (127.0.0.1) is the only one the kit trusts with X-Forwarded-For: a player's own
// X-Forwarded-For counts for nothing, as the attackers' do not either.
"use strict";
const { spawn, spawnSync } = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");
const { Worker, isMainThread, parentPort, workerData } = require("worker_threads");
const zlib = require("zlib");

const kRoot = path.resolve(__dirname, "..");
const kTools = path.join(kRoot, "build/ranking-server");
const kBoard = "Ranking_Easy";
const kRows = 1_000_000;
const kPlayers = 50;
const kSlowReaders = 10;
const kPoisoners = 2;
const kWorkers = 4;
const kTurns = 3;
const kTopHundred = `/classes/${kBoard}?order=score,createdAt&limit=100`;
// What the slow readers ask, in turn; each made PostgreSQL walk or sort the whole board.
const kSlowReads = [
  `/classes/${kBoard}?order=score,createdAt&limit=100&skip=999900`,
  `/classes/${kBoard}?order=-name&limit=100`,
  `/classes/${kBoard}?where=${encodeURIComponent(JSON.stringify({ name: { $regex: "9$" } }))}&limit=100`,
  `/classes/${kBoard}?count=1&limit=0`,
];

function Percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

function Request(agent, address, method, where, body, headers = {}) {
  const url = new URL(`${address}${where}`);
  const started = process.hrtime.bigint();
  const payload = body === undefined ? undefined : JSON.stringify(body);
  return new Promise((resolve) => {
    const request = http.request(url, {
      method,
      agent,
      headers: {
        "X-Parse-Application-Id": workerData.appId,
        "X-Parse-REST-API-Key": workerData.restKey,
        "Accept-Encoding": "gzip",
        ...(payload ? { "Content-Type": "application/json" } : {}),
        ...headers,
      },
    }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({
        status: response.statusCode,
        body: response.headers["content-encoding"] === "gzip" ? zlib.gunzipSync(Buffer.concat(chunks)) : Buffer.concat(chunks),
        ms: Number(process.hrtime.bigint() - started) / 1e6,
      }));
    });
    request.on("error", (error) => resolve({ status: 0, body: Buffer.from(error.message), ms: Number(process.hrtime.bigint() - started) / 1e6 }));
    request.end(payload);
  });
}

const LoopbackAddress = (n) => `127.${16 + (n >> 16)}.${(n >> 8) & 255}.${n & 255}`;

// One worker's share of the players, each running the game's sequence over and over until the
// end, each sequence on a connection of its own from an address of its own.
async function Players() {
  const { address, players, ends, firstAddress, ids } = workerData;
  const latencies = [];
  let errors = 0;
  let lastError = "";
  let next = firstAddress;
  const record = (answer, ok = answer.status === 200) => {
    latencies.push(answer.ms);
    if (!ok) { ++errors; lastError = `${answer.status} ${answer.body.toString("utf8").slice(0, 200)}`; }
    return ok;
  };
  async function Player(index) {
    let kept = ids[index % ids.length];
    while (Date.now() < ends) {
      const agent = new http.Agent({ keepAlive: true, maxSockets: 1, localAddress: LoopbackAddress(next++) });
      const where = encodeURIComponent(JSON.stringify({ objectId: kept }));
      record(await Request(agent, address, "GET", `/classes/${kBoard}?where=${where}`));
      record(await Request(agent, address, "GET", kTopHundred));
      const score = (5_000 + Math.floor(Math.random() * 600_000)) * 10_000;
      const sent = await Request(agent, address, "POST", `/classes/${kBoard}`, { name: `p${next}`, score },
                                 { "X-Parse-Request-Id": crypto.randomUUID() });
      if (record(sent, sent.status === 201)) kept = JSON.parse(sent.body).objectId;
      record(await Request(agent, address, "GET", kTopHundred));
      agent.destroy();
    }
  }
  await Promise.all(Array.from({ length: players }, (_, i) => Player(i)));
  parentPort.postMessage({ latencies, errors, lastError });
}

// The attackers, each from an address of its own, each asking again as soon as it is answered,
// with an X-Forwarded-For of a new address every time.
async function Attackers() {
  const { address, ends, firstAddress, slowReaders, poisoners } = workerData;
  const statuses = {};
  const poison = { name: `a${"\u0301".repeat(600_000)}`, score: 10_000_000 };
  async function Attacker(n, Ask) {
    const agent = new http.Agent({ keepAlive: true, maxSockets: 1, localAddress: LoopbackAddress(firstAddress + n) });
    for (let i = 0; Date.now() < ends; ++i) {
      const answer = await Ask(agent, i, { "X-Forwarded-For": `198.18.${(i >> 8) & 255}.${i & 255}` });
      statuses[answer.status] = (statuses[answer.status] || 0) + 1;
    }
    agent.destroy();
  }
  await Promise.all([
    ...Array.from({ length: slowReaders }, (_, n) => Attacker(n, (agent, i, headers) =>
      Request(agent, address, "GET", kSlowReads[(n + i) % kSlowReads.length], undefined, headers))),
    ...Array.from({ length: poisoners }, (_, n) => Attacker(slowReaders + n, (agent, i, headers) =>
      Request(agent, address, "POST", `/classes/${kBoard}`, poison, headers))),
  ]);
  parentPort.postMessage({ statuses });
}

function FreePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function Until(what, ask) {
  for (let attempt = 0; attempt < 600; ++attempt) {
    if (await ask().catch(() => false)) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${what} did not come`);
}

// A data folder of scripts/ranking-server.sh, the kit of this tree installed as the tests install it.
class Site {
  async Start() {
    const installed = spawnSync("bash", ["-c", `source scripts/ranking-kit.sh && install_kit "${kTools}"`], { cwd: kRoot, stdio: "inherit" });
    if (installed.status !== 0) throw new Error("the kit could not be installed");
    this.folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-ranking-load-"));
    fs.chmodSync(this.folder, 0o755);
    fs.symlinkSync(kTools, path.join(this.folder, "kit"));
    const [postgresPort, balancerPort, ...ports] = await Promise.all([FreePort(), FreePort(), FreePort(), FreePort()]);
    this.config = {
      appId: `voxtrench-${crypto.randomBytes(4).toString("hex")}`,
      restAPIKey: crypto.randomBytes(16).toString("hex"),
      javascriptKey: crypto.randomBytes(16).toString("hex"),
      masterKey: crypto.randomBytes(16).toString("hex"),
      databaseURI: `postgres://ranking:${crypto.randomBytes(16).toString("hex")}@127.0.0.1:${postgresPort}/ranking`,
      host: "127.0.0.1",
      ports,
      publicAddress: `http://127.0.0.1:${balancerPort}/parse`,
      trustProxy: "127.0.0.1",
      writeLimit: { count: 30, seconds: 60 },
      balancer: { bind: `127.0.0.1:${balancerPort}` },
    };
    fs.writeFileSync(path.join(this.folder, "config.json"), JSON.stringify(this.config), { mode: 0o600 });
    this.server = spawn("bash", [path.join(kRoot, "scripts/ranking-server.sh"), this.folder], { stdio: ["ignore", "pipe", "inherit"] });
    let output = "";
    this.server.stdout.on("data", (data) => (output += data));
    await Until("the server's start", async () => {
      if (this.server.exitCode !== null) throw new Error(`ranking-server.sh ended:\n${output}`);
      return output.includes("Running;");
    });
    // The balancer's configuration as the script wrote it for this folder.
    this.balancer = spawn("haproxy", ["-db", "-f", path.join(this.folder, "haproxy.cfg")], { stdio: ["ignore", "ignore", "inherit"] });
    this.address = this.config.publicAddress;
    await Until("the balancer", () => fetch(`${this.address}/health`).then((r) => r.ok));
  }

  async Fill() {
    const { Client } = require(path.join(kTools, "node_modules/pg"));
    const client = new Client({ connectionString: this.config.databaseURI });
    await client.connect();
    try {
      await client.query("SET statement_timeout = 0");
      await client.query(`
        INSERT INTO "${kBoard}" ("objectId", "createdAt", "updatedAt", "name", "score")
        SELECT 'b' || lpad(i::text, 9, '0'), now() - i * interval '1 second', now() - i * interval '1 second',
               'player ' || i, (5000 + floor(random() * 8630000))::bigint * 10000
        FROM generate_series(1, ${kRows}) AS i`);
      await client.query(`VACUUM ANALYZE "${kBoard}"`);
    } finally {
      await client.end();
    }
  }

  async Stop() {
    this.balancer?.kill();
    if (this.server && this.server.exitCode === null) {
      const ended = new Promise((resolve) => this.server.once("exit", resolve));
      this.server.kill("SIGTERM");
      await ended;
    }
    if (this.folder) fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

function Run(file, data) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(file, { workerData: data });
    worker.once("message", resolve);
    worker.once("error", reject);
  });
}

async function Measure(site, seconds, attackers) {
  const ends = Date.now() + seconds * 1000;
  const common = { address: site.address, ends, appId: site.config.appId, restKey: site.config.restAPIKey };
  const ids = Array.from({ length: 64 }, (_, i) => `b${String(1 + i * 997).padStart(9, "0")}`);
  const started = Date.now();
  const [attacks, ...players] = await Promise.all([
    attackers ? Run(__filename, { ...common, role: "attackers", firstAddress: 900_000, slowReaders: kSlowReaders, poisoners: kPoisoners })
      : Promise.resolve(null),
    ...Array.from({ length: kWorkers }, (_, w) => Run(__filename, {
      ...common, role: "players", ids, players: kPlayers / kWorkers + (w < kPlayers % kWorkers ? 1 : 0), firstAddress: w * 200_000 + 1,
    })),
  ]);
  const elapsed = (Date.now() - started) / 1000;
  const latencies = players.flatMap((r) => r.latencies);
  return {
    perSecond: latencies.length / elapsed,
    p99: Percentile(latencies, 0.99),
    errors: players.reduce((sum, r) => sum + r.errors, 0),
    lastError: players.map((r) => r.lastError).find((e) => e) || "",
    attacks: attacks?.statuses,
  };
}

async function Main() {
  const seconds = Math.min(Number(process.argv[2] || 20), 120);
  if (!(seconds > 0)) throw new Error("usage: node bench/ranking_load.js [SECONDS]");
  const site = new Site();
  try {
    await site.Start();
    await site.Fill();
    console.log(`${os.cpus().length} cores, load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}; ` +
                `${kRows} rows on ${kBoard}, ${site.config.ports.length} Parse Server processes behind haproxy, ${seconds} s a run`);
    const report = (what, result) => console.log(
      `${what}: ${result.perSecond.toFixed(0)} requests/s, p99 ${result.p99.toFixed(1)} ms, ` +
      `${result.errors} errors${result.errors ? ` (last: ${result.lastError})` : ""}`);
    // The two runs in turns, so that a change in the machine's other load falls on both alike;
    // the ratios are the medians of the turns'.
    const slower = [];
    const later = [];
    for (let turn = 1; turn <= kTurns; ++turn) {
      const alone = await Measure(site, seconds, false);
      report(`turn ${turn}, ${kPlayers} players alone`, alone);
      const attacked = await Measure(site, seconds, true);
      report(`turn ${turn}, ${kPlayers} players beside ${kSlowReaders} slow readers and ${kPoisoners} poisoners`, attacked);
      console.log(`turn ${turn}, the attackers' answers by status: ${JSON.stringify(attacked.attacks)}`);
      slower.push(alone.perSecond / attacked.perSecond);
      later.push(attacked.p99 / alone.p99);
    }
    const Turns = (ratios) => ratios.map((ratio) => ratio.toFixed(2)).join(", ");
    console.log(`requests/s alone ÷ beside the attackers: ${Percentile(slower, 0.5).toFixed(2)}x (${Turns(slower)}); ` +
                `p99 beside the attackers ÷ alone: ${Percentile(later, 0.5).toFixed(2)}x (${Turns(later)}); ` +
                `medians of ${kTurns} turns (target: both within 1.5x)`);
  } finally {
    await site.Stop();
  }
}

if (isMainThread) {
  Main().catch((error) => {
    console.error(error.stack || error.message);
    process.exit(1);
  });
} else if (workerData.role === "players") {
  Players();
} else {
  Attackers();
}
