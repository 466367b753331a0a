#!/usr/bin/env node
// Load on the online ranking's server at a million rows a board: the top-100 query alone, and the
// game's own sequence after a clear (the look-up of the kept id, the top 100, the send, the top 100
// again) from many players at once, with one Parse Server process and with two behind haproxy, set
// up by the server kit (tools/ranking-server) and as Parse Server's defaults leave it. It reports
// requests a second, the 99th percentile of a request's time, and the Parse Server processes' CPU
// time, which says whether they, or the machine around them, set the pace.
//   bash scripts/with-parse-server.sh node bench/ranking_scaling.js [SECONDS]
// It makes databases of its own on the throwaway server's PostgreSQL and leaves the server alone.
//
// Every sequence comes from a loopback address of its own (127.16.0.0 and up), as players come
// from addresses of their own: the kit's per-address write limit then limits nobody here, as it
// limits no real player, and a 429 answer counts as an error.
"use strict";
const { spawn } = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");
const { Worker, isMainThread, parentPort, workerData } = require("worker_threads");

const kBoard = "Ranking_Easy";
const kRows = 1_000_000;
const kPlayersPerProcess = 20;
const kWorkers = 4;
const kTopHundred = `/classes/${kBoard}?order=score,createdAt&limit=100`;

function Percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

function Request(agent, address, method, where, body, headers = {}) {
  const url = new URL(`${address}${where}`);
  const started = process.hrtime.bigint();
  return new Promise((resolve) => {
    const request = http.request(url, {
      method,
      agent,
      headers: {
        "X-Parse-Application-Id": workerData?.appId ?? process.env.VOXTRENCH_TEST_PARSE_APPLICATION_ID,
        "X-Parse-REST-API-Key": workerData?.restKey ?? process.env.VOXTRENCH_TEST_PARSE_REST_KEY,
        ...(body ? { "Content-Type": "application/json" } : {}),
        ...headers,
      },
    }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({
        status: response.statusCode,
        body: Buffer.concat(chunks).toString("utf8"),
        ms: Number(process.hrtime.bigint() - started) / 1e6,
      }));
    });
    request.on("error", (error) => resolve({ status: 0, body: error.message, ms: Number(process.hrtime.bigint() - started) / 1e6 }));
    request.end(body ? JSON.stringify(body) : undefined);
  });
}

// One worker's players, each running the game's sequence over and over until the end, each
// sequence on a connection of its own from an address of its own.
async function Players() {
  const { address, players, seconds, firstAddress, ids } = workerData;
  const latencies = [];
  let errors = 0;
  let lastError = "";
  let next = firstAddress;
  const ends = Date.now() + seconds * 1000;
  const record = (answer, ok = answer.status === 200) => {
    latencies.push(answer.ms);
    if (!ok) { ++errors; lastError = `${answer.status} ${answer.body.slice(0, 200)}`; }
    return ok;
  };
  async function Player(index) {
    let kept = ids[index % ids.length];
    while (Date.now() < ends) {
      const n = next++;
      const agent = new http.Agent({ keepAlive: true, maxSockets: 1, localAddress: `127.${16 + (n >> 16)}.${(n >> 8) & 255}.${n & 255}` });
      const where = encodeURIComponent(JSON.stringify({ objectId: kept }));
      record(await Request(agent, address, "GET", `/classes/${kBoard}?where=${where}`));
      record(await Request(agent, address, "GET", kTopHundred));
      const score = (1 + Math.floor(Math.random() * 600_000)) * 10_000;
      const sent = await Request(agent, address, "POST", `/classes/${kBoard}`, { name: `p${n}`, score },
                                 { "X-Parse-Request-Id": crypto.randomUUID() });
      if (record(sent, sent.status === 201)) kept = JSON.parse(sent.body).objectId;
      record(await Request(agent, address, "GET", kTopHundred));
      agent.destroy();
    }
  }
  await Promise.all(Array.from({ length: players }, (_, i) => Player(i)));
  parentPort.postMessage({ latencies, errors, lastError });
}

// Seconds of CPU a process has used so far, user and system.
function CpuSeconds(pid) {
  try {
    const fields = fs.readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
    return (Number(fields[11]) + Number(fields[12])) / 100;
  } catch {
    return 0;
  }
}

function FreePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function Healthy(address, child) {
  for (let attempt = 0; attempt < 600; ++attempt) {
    if (child.exitCode !== null) throw new Error(`a server at ${address} stopped`);
    if (await fetch(`${address}/health`).then((r) => r.ok, () => false)) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no server answered at ${address}`);
}

class Bench {
  constructor() {
    this.tools = process.env.VOXTRENCH_TEST_PARSE_TOOLS;
    if (!this.tools || !process.env.VOXTRENCH_TEST_PARSE_DATABASE) throw new Error("run this through scripts/with-parse-server.sh");
    // The throwaway cluster's superuser, whom it trusts on loopback: it may make databases.
    const superuser = new URL(process.env.VOXTRENCH_TEST_PARSE_DATABASE);
    Object.assign(superuser, { username: "postgres", password: "", pathname: "/postgres" });
    this.database = superuser.toString();
    this.folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-ranking-load-"));
    this.children = [];
    this.servers = [];
    const { Client } = require(path.join(this.tools, "node_modules/pg"));
    this.Client = Client;
  }

  async Sql(database, text) {
    const client = new this.Client({ connectionString: database });
    await client.connect();
    try {
      return await client.query(text);
    } finally {
      await client.end();
    }
  }

  // A database of its own for each setup, so that one's rows and indexes never help the other.
  async FreshDatabase(name) {
    await this.Sql(this.database, `DROP DATABASE IF EXISTS ${name}`);
    await this.Sql(this.database, `CREATE DATABASE ${name}`);
    const uri = new URL(this.database);
    uri.pathname = `/${name}`;
    return uri.toString();
  }

  Start(args, env) {
    const child = spawn(process.execPath, args, {
      env: { ...process.env, PARSE_SERVER_LOGS_FOLDER: this.folder, ...env }, stdio: ["ignore", "ignore", "inherit"],
    });
    this.children.push(child);
    return child;
  }

  async KitServer(databaseURI) {
    const config = path.join(this.folder, "kit.json");
    fs.writeFileSync(config, JSON.stringify({
      appId: process.env.VOXTRENCH_TEST_PARSE_APPLICATION_ID, masterKey: process.env.VOXTRENCH_TEST_PARSE_MASTER_KEY,
      restAPIKey: process.env.VOXTRENCH_TEST_PARSE_REST_KEY, databaseURI, writeLimit: { count: 30, seconds: 60 },
    }));
    const port = await FreePort();
    const child = this.Start([path.join(this.tools, "server.js"), String(port)], { VOXTRENCH_RANKING_CONFIG: config });
    this.servers.push(child);
    const address = `http://127.0.0.1:${port}/parse`;
    await Healthy(address, child);
    return { address, child };
  }

  // Parse Server as its defaults leave it: the keys, and nothing else.
  async PlainServer(databaseURI) {
    const port = await FreePort();
    const options = {
      appId: process.env.VOXTRENCH_TEST_PARSE_APPLICATION_ID, masterKey: process.env.VOXTRENCH_TEST_PARSE_MASTER_KEY,
      restAPIKey: process.env.VOXTRENCH_TEST_PARSE_REST_KEY, databaseURI, port, host: "127.0.0.1", mountPath: "/parse",
      serverURL: `http://127.0.0.1:${port}/parse`, logLevel: "error",
    };
    const code = `require(${JSON.stringify(path.join(this.tools, "node_modules/parse-server"))}).ParseServer` +
                 `.startApp(${JSON.stringify(options)}).catch((e) => { console.error(e); process.exit(1); });`;
    const child = this.Start(["-e", code], {});
    this.servers.push(child);
    const address = `http://127.0.0.1:${port}/parse`;
    await Healthy(address, child);
    return { address, child };
  }

  async Balancer(addresses) {
    const port = await FreePort();
    const config = path.join(this.folder, `haproxy-${port}.cfg`);
    fs.writeFileSync(config, [
      "global", "  maxconn 8192", "  nbthread 2",
      "defaults", "  mode http", "  timeout connect 5s", "  timeout client 60s", "  timeout server 60s",
      // The player's address travels on, for the kit's per-address write limit.
      "  option forwardfor",
      "frontend ranking", `  bind 127.0.0.1:${port}`, "  default_backend parse",
      "backend parse", "  balance leastconn", "  http-reuse always",
      ...addresses.map((address, i) => `  server parse${i} ${new URL(address).host} maxconn 64`),
      "",
    ].join("\n"));
    const child = spawn("haproxy", ["-db", "-f", config], { stdio: ["ignore", "ignore", "inherit"] });
    this.children.push(child);
    const address = `http://127.0.0.1:${port}/parse`;
    await Healthy(address, child);
    return { address, child };
  }

  async Fill(databaseURI) {
    await this.Sql(databaseURI, `
      INSERT INTO "${kBoard}" ("objectId", "createdAt", "updatedAt", "name", "score")
      SELECT 'b' || lpad(i::text, 9, '0'), now() - i * interval '1 second', now() - i * interval '1 second',
             'player ' || i, (1 + floor(random() * 8639999))::bigint * 10000
      FROM generate_series(1, ${kRows}) AS i`);
    await this.Sql(databaseURI, `VACUUM ANALYZE "${kBoard}"`);
  }

  // The plain setup's class as a player's first send would make it.
  async MakeClass(address) {
    const answer = await Request(undefined, address, "POST", `/classes/${kBoard}`, { name: "first", score: 10_000 },
                                 { "X-Parse-Master-Key": process.env.VOXTRENCH_TEST_PARSE_MASTER_KEY });
    if (answer.status !== 201) throw new Error(`the class was not made: ${answer.status} ${answer.body}`);
  }

  async TopHundredAlone(address, count) {
    const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
    const times = [];
    for (let i = 0; i < count; ++i) {
      const answer = await Request(agent, address, "GET", kTopHundred);
      if (answer.status !== 200 || JSON.parse(answer.body).results.length !== 100) throw new Error("no top 100");
      times.push(answer.ms);
    }
    agent.destroy();
    return { median: Percentile(times, 0.5), p99: Percentile(times, 0.99) };
  }

  ServerCpu() {
    return this.servers.reduce((sum, child) => sum + CpuSeconds(child.pid), 0);
  }

  async Sequence(address, processes, seconds) {
    const cpuBefore = this.ServerCpu();
    const ids = Array.from({ length: 64 }, (_, i) => `b${String(1 + i * 997).padStart(9, "0")}`);
    const players = kPlayersPerProcess * processes;
    const started = Date.now();
    const results = await Promise.all(Array.from({ length: kWorkers }, (_, w) => new Promise((resolve, reject) => {
      const worker = new Worker(__filename, {
        workerData: {
          address, seconds, ids, players: Math.ceil(players / kWorkers), firstAddress: w * 100_000 + 1,
          appId: process.env.VOXTRENCH_TEST_PARSE_APPLICATION_ID, restKey: process.env.VOXTRENCH_TEST_PARSE_REST_KEY,
        },
      });
      worker.once("message", resolve);
      worker.once("error", reject);
    })));
    const elapsed = (Date.now() - started) / 1000;
    const latencies = results.flatMap((r) => r.latencies);
    return {
      perSecond: latencies.length / elapsed,
      perCpuSecond: latencies.length / (this.ServerCpu() - cpuBefore),
      p99: Percentile(latencies, 0.99),
      errors: results.reduce((sum, r) => sum + r.errors, 0),
      processes,
      lastError: results.map((r) => r.lastError).find((e) => e) || "",
      players,
    };
  }

  Stop() {
    for (const child of this.children) child.kill();
    this.children = [];
    this.servers = [];
  }
}

function Line(text) {
  console.log(text);
}

// One and two processes are measured in turns, each turn on the same processes, so that a change
// in the machine's other load falls on both alike; the ratio is the median of the turns'.
async function Measure(bench, setup, seconds) {
  const servers = await setup.Servers(2);
  const alone = await bench.TopHundredAlone(servers[0], setup.queries);
  Line(`${setup.name}: top-100 query alone at ${kRows} rows: median ${alone.median.toFixed(1)} ms, ` +
       `p99 ${alone.p99.toFixed(1)} ms (target: at most 10 ms)`);
  const report = (what, result, target = "") => Line(
    `${setup.name}: sequence, ${what}: ${result.perSecond.toFixed(0)} requests/s, p99 ${result.p99.toFixed(1)} ms, ` +
    `${result.perCpuSecond.toFixed(0)} requests per CPU-second of Parse Server ` +
    `(each process busy ${(100 * result.perSecond / result.perCpuSecond / result.processes).toFixed(0)}% of a core), ` +
    `${result.players} players, ${result.errors} errors${result.errors ? ` (last: ${result.lastError})` : ""}${target}`);
  report("1 process", await bench.Sequence(servers[0], 1, seconds), " (target: at least 300 requests/s)");
  const one = (await bench.Balancer(servers.slice(0, 1))).address;
  const two = (await bench.Balancer(servers)).address;
  const ratios = [];
  for (let turn = 1; turn <= setup.turns; ++turn) {
    const single = await bench.Sequence(one, 1, seconds);
    report(`turn ${turn}, 1 process behind haproxy`, single);
    const double = await bench.Sequence(two, 2, seconds);
    ratios.push(double.perSecond / single.perSecond);
    report(`turn ${turn}, 2 processes behind haproxy`, double, ` = ${ratios.at(-1).toFixed(2)}x one`);
  }
  Line(`${setup.name}: 2 processes = ${Percentile(ratios, 0.5).toFixed(2)}x one, median of ${ratios.length} turns ` +
       "(target: at least 1.8x)");
  bench.Stop();
}

async function Main() {
  const seconds = Number(process.argv[2] || 20);
  const bench = new Bench();
  try {
    Line(`${os.cpus().length} cores, load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}; ${seconds} s a run`);
    const kitDatabase = await bench.FreshDatabase("ranking_load_kit");
    const plainDatabase = await bench.FreshDatabase("ranking_load_plain");
    // The kit makes its classes and indexes as it starts; the plain server on the first send.
    await bench.KitServer(kitDatabase);
    await bench.Fill(kitDatabase);
    const plain = await bench.PlainServer(plainDatabase);
    await bench.MakeClass(plain.address);
    await bench.Fill(plainDatabase);
    bench.Stop();
    const Servers = (start) => async (count) => {
      const addresses = [];
      for (let i = 0; i < count; ++i) addresses.push((await start()).address);
      return addresses;
    };
    await Measure(bench, { name: "kit", queries: 300, turns: 3, Servers: Servers(() => bench.KitServer(kitDatabase)) }, seconds);
    await Measure(bench, { name: "no kit", queries: 30, turns: 1, Servers: Servers(() => bench.PlainServer(plainDatabase)) }, seconds);
  } finally {
    bench.Stop();
    fs.rmSync(bench.folder, { recursive: true, force: true });
  }
}

if (isMainThread) {
  Main().catch((error) => {
    console.error(error.stack || error.message);
    process.exit(1);
  });
} else {
  Players();
}
