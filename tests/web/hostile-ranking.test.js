// The page's online ranking against a server of our own that answers well once, then means harm:
// it never answers, answers a byte at a time, answers 1.2 GB, answers without end, and sends the
// page on to another origin. The game keeps drawing frames, the page's memory stays small, the
// other origin hears nothing, and the list says it is unavailable. The page's clock is the test's:
// frames and the exchanges' timers advance only as the test moves it, so what is counted does not
// depend on the machine's speed.
//   node --test tests/web/        (after scripts/build-web.sh)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { after, before, test } = require("node:test");
const zlib = require("node:zlib");
const { kPage, Launch, Phone, StartGame, PlayToClear, BackToTitle } = require("./phone.js");

// The limits the page's client keeps, as the desktop's does.
const kConnectMs = 5000;
const kTotalMs = 15000;
const kCapBytes = 1024 * 1024;
// A frame is asked for every 16 ms of the page's clock.
const kFrameMs = 16;
// How far past a timer's moment the clock goes before the test expects it to have fired.
const kMargin = 300;
const kHugeBytes = 1.2e9;
// What may be on the way, in the kernel's and the browser's buffers, when the page hangs up.
const kInFlightBytes = 64 * 1024 * 1024;
// No renderer or network process of the browser may ever have held this much.
const kPeakBytes = 512 * 1024 * 1024;
const kKey = "the-rest-key-no-one-may-see";
const kUnavailable = "RANKING UNAVAILABLE";
// A name with an accent, a script other than Latin and an emoji, as the board holds them.
const kName = "Zoë 夏 🎲";

// A server on loopback that answers each request as the test's plan says for its method, and
// records what it got and what it sent. Preflights are answered at once.
class HostileServer {
  constructor() {
    this.plan = {};
    this.requests = [];
    this.preflights = [];
    this.server = http.createServer((request, response) => this.Answer(request, response));
  }

  async Listen() {
    await new Promise((resolve) => this.server.listen(0, "127.0.0.1", resolve));
    return `http://127.0.0.1:${this.server.address().port}`;
  }

  Close() {
    this.server.closeAllConnections();
    this.server.close();
  }

  Answer(request, response) {
    const cors = { "Access-Control-Allow-Origin": "*" };
    if (request.method === "OPTIONS") {
      this.preflights.push({ method: request.method, url: request.url, headers: request.headers });
      response.writeHead(204, {
        ...cors,
        "Access-Control-Allow-Methods": "GET, POST, PUT",
        "Access-Control-Allow-Headers": request.headers["access-control-request-headers"] || "",
      });
      response.end();
      return;
    }
    const record = { method: request.method, url: request.url, headers: request.headers,
                     manner: this.plan[request.method] || "refuse", sent: 0, closed: false };
    this.requests.push(record);
    response.on("close", () => { record.closed = true; });
    request.resume();
    const flood = (headers) => {
      response.writeHead(200, { ...cors, "Content-Type": "application/json", ...headers });
      const chunk = Buffer.alloc(64 * 1024, " ");
      const pump = () => {
        while (!record.closed && record.sent < kHugeBytes) {
          record.sent += chunk.length;
          if (!response.write(chunk)) return response.once("drain", pump);
        }
        if (!record.closed) response.end();
      };
      pump();
    };
    switch (record.manner) {
      case "good": {
        // The board's one row after spaces that bring the answer near the cap; the browser
        // takes it gzipped, and the cap counts what it unpacks.
        const rows = JSON.stringify({ results: [{ objectId: "Row1", name: kName, score: 5150000 }] });
        const answer = Buffer.from(" ".repeat(kCapBytes - 64 * 1024) + rows);
        record.gzipped = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
        response.writeHead(200, { ...cors, "Content-Type": "application/json",
                                  ...(record.gzipped ? { "Content-Encoding": "gzip" } : {}) });
        return response.end(record.gzipped ? zlib.gzipSync(answer) : answer);
      }
      case "silent":
        return;
      case "slow": {
        response.writeHead(200, { ...cors, "Content-Type": "application/json" });
        response.write("{");
        record.headersSent = true;
        const dribble = setInterval(() => {
          if (record.closed) return clearInterval(dribble);
          response.write(" ");
          record.sent += 1;
        }, 100);
        return;
      }
      case "huge":
        return flood({ "Content-Length": String(kHugeBytes) });
      case "endless":
        return flood({});
      case "redirect":
        response.writeHead(307, { ...cors, Location: `${this.elsewhere}${request.url}` });
        return response.end();
      default:
        response.writeHead(503, cors);
        return response.end("busy");
    }
  }

  Ended(method) {
    return this.requests.filter((request) => request.method === method && request.closed);
  }
}

// Another origin that only notes whatever reaches it.
class Elsewhere {
  constructor() {
    this.requests = [];
    this.server = http.createServer((request, response) => {
      this.requests.push({ method: request.method, url: request.url, headers: request.headers });
      response.writeHead(200, { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "*" });
      response.end("{}");
    });
  }

  async Listen() {
    await new Promise((resolve) => this.server.listen(0, "127.0.0.1", resolve));
    return `http://127.0.0.1:${this.server.address().port}`;
  }
}

// The phone whose waits move the page's clock on instead of waiting for the machine, and which
// keeps the log lines each look at the page takes away.
class ClockPhone extends Phone {
  constructor(page) {
    super(page);
    this.log = [];
  }

  async State() {
    const state = await super.State();
    this.log.push(...state.log);
    return state;
  }

  // `seconds` are the page's.
  async WaitFor(predicate, what, seconds = 10) {
    let state;
    for (let waited = 0; waited <= seconds * 1000; waited += 50) {
      state = await this.State();
      if (predicate(state)) return state;
      await this.page.clock.runFor(50);
    }
    throw new Error(`gave up waiting for ${what}; last state: ${JSON.stringify(state).slice(0, 400)}`);
  }

  // The page's clock moved on by `ms`, with the frames drawn meanwhile.
  async Advance(ms) {
    const before = (await this.State()).frame;
    await this.page.clock.runFor(ms);
    return (await this.State()).frame - before;
  }
}

// Until `found` holds, on the machine's time; the page's clock stands still meanwhile.
async function Until(found, what, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  while (!found()) {
    if (Date.now() > deadline) throw new Error(`gave up waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The largest resident size any of the browser's renderer or network processes ever reached.
async function PeakBytes(browser) {
  const cdp = await browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  await cdp.detach();
  let peak = 0;
  for (const { id, type } of processInfo) {
    if (type !== "renderer" && type !== "utility") continue;
    const status = fs.readFileSync(`/proc/${id}/status`, "utf8");
    peak = Math.max(peak, Number(/VmHWM:\s+(\d+) kB/.exec(status)[1]) * 1024);
  }
  return peak;
}

let folder;
let session;
let phone;
const hostile = new HostileServer();
const elsewhere = new Elsewhere();

before(async () => {
  const address = await hostile.Listen();
  hostile.elsewhere = await elsewhere.Listen();
  // The page as a packager sets it up, with its settings pointing at the hostile server, and the
  // debug log on, whose lines say what the ranking met.
  folder = fs.mkdtempSync(path.join(os.tmpdir(), "voxtrench-hostile-"));
  fs.cpSync(kPage, folder, { recursive: true });
  const settings = [`ObjectStoreAddress = ${address}/parse`, "ObjectStoreApplicationId = voxtrench",
                    `ObjectStoreRestKey = ${kKey}`, "Log = on"].join("\n");
  fs.writeFileSync(path.join(folder, "settings.ini"), `${settings}\n`);
  session = await Launch(folder);
  // A cookie of the loopback host, which the ranking's server shares: no exchange may carry it.
  await session.context.addCookies([{ name: "session", value: "keep-me-home", url: session.address }]);
  phone = new ClockPhone(await session.context.newPage());
  await phone.page.clock.install();
  await phone.Open(`${session.address}?seed=7`);
  await phone.page.clock.pauseAt((await phone.page.evaluate(() => Date.now())) + 1000);
});

after(async () => {
  if (session) await session.close();
  hostile.Close();
  elsewhere.server.close();
  if (folder) fs.rmSync(folder, { recursive: true, force: true });
});

// The list's request once it is at the server. The page's clock stops in the frame that shows the
// list loading, the frame that asked for it, so the exchange's timers started at most 50 ms before.
async function ListAsked(since) {
  await phone.WaitFor((s) => s.ranking.message === "LOADING...", "the list to be asked for", 20);
  const list = () => hostile.requests.slice(since).find((request) => request.method === "GET");
  await Until(list, "the list's request at the server");
  return list();
}

// Plays a clear with the server answering as planned, up to the list's request.
async function ClearWith(plan) {
  hostile.plan = plan;
  await StartGame(phone);
  const since = hostile.requests.length;
  await PlayToClear(phone);
  return ListAsked(since);
}

// Sends the score with the server answering as planned: the saves, and the list asked for after them.
async function SendWith(plan) {
  hostile.plan = plan;
  const since = hostile.requests.length;
  await phone.Tap("RANKING_SEND");
  const list = await ListAsked(since);
  return { saves: hostile.requests.slice(since).filter((request) => request.method === "POST"), list };
}

// The request stays pending, with frames drawn all along, until `ms` after it was made; then the page hangs up.
async function GivenUpAt(request, ms) {
  const frames = await phone.Advance(ms - kMargin);
  assert.ok(frames >= (ms - kMargin) / kFrameMs - 2, `${frames} frames drawn while the request was pending`);
  assert.equal(request.closed, false, `the request still pending ${kMargin} ms before ${ms} ms`);
  await phone.Advance(2 * kMargin);
  await Until(() => request.closed, "the page to hang up");
  await phone.WaitFor((s) => s.ranking.message === kUnavailable, "the unavailable row");
}

function AssertCutOff(t, request) {
  const what = `${request.method} ${request.manner}`;
  t.diagnostic(`${what}: ${(request.sent / 2 ** 20).toFixed(1)} MiB sent before the page hung up`);
  assert.ok(request.closed, `${what}: the page hung up`);
  assert.ok(request.sent > kCapBytes, `${what}: the server sent more than the cap`);
  assert.ok(request.sent < kInFlightBytes, `${what}: the page hung up only after ${request.sent} bytes`);
}

let list;

test("a server that answers well: its rows show, from an answer near the cap that came gzipped", async () => {
  list = await ClearWith({ GET: "good" });
  const shown = await phone.WaitFor((s) => s.ranking.rows.length > 0, "the board's rows");
  assert.deepEqual(shown.ranking.rows.map((row) => row.slice(0, 2)), [["1", kName]]);
  assert.ok(list.gzipped, "the browser asked for gzip of its own accord");
});

test("saves answered past the cap, with a length, are cut off at the cap", async (t) => {
  let saves;
  ({ saves, list } = await SendWith({ POST: "huge", GET: "silent" }));
  assert.ok(saves.length > 0, "the score was sent");
  for (const save of saves) AssertCutOff(t, save);
  assert.ok(phone.log.some((line) => line.includes(`larger than ${kCapBytes} bytes`)), phone.log.join("\n"));
});

test("a list that never comes: frames go on, and the page gives up at the connect timeout", async () => {
  await GivenUpAt(list, kConnectMs);
});

test("a server that answers a byte at a time is given up at the total timeout, not at the connect one", async () => {
  await phone.Tap("RANKING_CLOSE");
  await phone.WaitFor((s) => !s.rankingShown, "the ranking to close", 5);
  await BackToTitle(phone);
  list = await ClearWith({ GET: "slow" });
  await Until(() => list.headersSent, "the answer's headers");
  await GivenUpAt(list, kTotalMs);
});

test("a redirect to another origin is not followed, and an answer without end is cut off", async (t) => {
  let saves;
  ({ saves, list } = await SendWith({ POST: "redirect", GET: "endless" }));
  assert.ok(saves.length > 0, "the score was sent");
  await phone.WaitFor((s) => s.ranking.message === kUnavailable, "the unavailable row");
  AssertCutOff(t, list);
  assert.deepEqual(elsewhere.requests, [], "nothing reached the other origin");
});

test("the browser's memory stayed small, and no exchange carried the page's cookie", async (t) => {
  const peak = await PeakBytes(session.browser);
  t.diagnostic(`the browser's renderer and network processes peaked at ${(peak / 2 ** 20).toFixed(0)} MiB`);
  assert.ok(peak < kPeakBytes, `the browser's processes peaked at ${(peak / 2 ** 20).toFixed(0)} MiB`);
  for (const request of [...hostile.requests, ...hostile.preflights]) {
    assert.equal(request.headers.cookie, undefined, `${request.method} ${request.url} carried a cookie`);
  }
  assert.ok(hostile.requests.every((request) => request.headers["x-parse-rest-api-key"] === kKey),
            "every exchange carried the key, to the ranking's server only");
  assert.deepEqual(phone.errors, [], "no script error on the page");
});
