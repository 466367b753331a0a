// Runs one process of the ranking kit and starts it again whenever it ends, so that one crash
// stops nothing else, and writes what it prints to a log of bounded size. SIGTERM or SIGINT stops
// the process and then the supervisor.
//   node supervise.js LOG_FILE COMMAND [ARGUMENT...]
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");

// A log file and its older parts LOG.1 … LOG.keep: when the file passes maxBytes it becomes LOG.1,
// the older ones move up and the oldest is dropped, so the log never holds more than
// (keep + 1) × maxBytes and a little.
class RotatingLog {
  constructor(file, maxBytes, keep) {
    Object.assign(this, { file, maxBytes, keep });
    this.size = fs.existsSync(file) ? fs.statSync(file).size : 0;
    this.fd = fs.openSync(file, "a");
  }

  Write(data) {
    if (this.size > 0 && this.size + data.length > this.maxBytes) this.Rotate();
    fs.writeSync(this.fd, data);
    this.size += data.length;
  }

  Rotate() {
    fs.closeSync(this.fd);
    for (let i = this.keep - 1; i >= 1; --i) {
      if (fs.existsSync(`${this.file}.${i}`)) fs.renameSync(`${this.file}.${i}`, `${this.file}.${i + 1}`);
    }
    if (this.keep > 0) fs.renameSync(this.file, `${this.file}.1`);
    else fs.truncateSync(this.file);
    this.fd = fs.openSync(this.file, "a");
    this.size = 0;
  }
}

const kMaxBytes = 10 * 1024 * 1024;
const kKeep = 3;
// A process that ends soon after its start is started again after a wait that doubles each time,
// so that one that cannot start does not fill the log.
const kSteady = 10_000;
const kFirstWait = 1_000;
const kLongestWait = 30_000;
const kStopPatience = 10_000;

function Main() {
  const [file, command, ...args] = process.argv.slice(2);
  if (!file || !command) throw new Error("usage: node supervise.js LOG_FILE COMMAND [ARGUMENT...]");
  const log = new RotatingLog(file, kMaxBytes, kKeep);
  const say = (text) => log.Write(`${new Date().toISOString()} supervisor: ${text}\n`);
  let child = null;
  let stopping = false;
  let wait = kFirstWait;

  function Start() {
    const started = Date.now();
    child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
    child.stdout.on("data", (data) => log.Write(data));
    child.stderr.on("data", (data) => log.Write(data));
    child.on("error", (error) => say(`${command} could not start: ${error.message}`));
    child.on("close", (code, signal) => {
      child = null;
      if (stopping) process.exit(0);
      wait = Date.now() - started >= kSteady ? kFirstWait : Math.min(wait * 2, kLongestWait);
      say(`the process ended (${signal || `exit code ${code}`}); starting it again in ${wait / 1000} s`);
      setTimeout(Start, wait);
    });
  }

  const Stop = () => {
    if (stopping) return;
    stopping = true;
    if (!child) process.exit(0);
    child.kill("SIGTERM");
    setTimeout(() => child?.kill("SIGKILL"), kStopPatience).unref();
  };
  process.on("SIGTERM", Stop);
  process.on("SIGINT", Stop);
  Start();
}

if (require.main === module) {
  try {
    Main();
  } catch (error) {
    console.error(error.message);
    process.exit(2);
  }
}

module.exports = { RotatingLog };
