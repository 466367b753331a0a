// What a process of the ranking kit writes to its log: one short line an event, so that a refused
// request or a flood of them costs a line each and the log's size stays a matter of counting lines.
"use strict";

const { AsyncLocalStorage } = require("async_hooks");

const kLevels = ["error", "warn", "info", "verbose", "debug", "silly"];
const kLineLength = 300;

function Line(parts) {
  const text = parts.join(" ").replace(/\s+/g, " ").trim();
  return text.length > kLineLength ? `${text.slice(0, kLineLength - 1)}…` : text;
}

function Describe(value) {
  if (value instanceof Error) return value.code === undefined ? value.message : `${value.code} ${value.message}`;
  if (typeof value === "string") return value;
  try {
    return JSON.stringify(value);
  } catch {
    return String(value);
  }
}

function Write(text) {
  process.stdout.write(`${new Date().toISOString()} ${text}\n`);
}

// What Parse Server logs while it answers a request, kept for the request's own line.
const gAnswering = new AsyncLocalStorage();

// Parse Server's logger: its messages at the level given and above, without their stacks or the
// objects they carry. Its "Parse error" for a refused request is left out, as RefusalLine says it.
class LineLogger {
  constructor(level) {
    this.rank = kLevels.indexOf(level);
  }

  log(level, message, ...meta) {
    if (kLevels.indexOf(level) > this.rank || message === "Parse error: ") return;
    // The error's stack comes as a last text after the error itself.
    const shown = meta.filter((value) => !(typeof value === "string" && /\n\s+at /.test(value)));
    const text = Line([`${level}:`, Describe(message), ...shown.map(Describe)]);
    const answering = gAnswering.getStore();
    if (answering && !answering.done) answering.said.push(text);
    else Write(text);
  }
}

// An express middleware that logs every refused request, once it is answered, as one line: who
// asked, what, the answer's status, code and reason, and what Parse Server logged meanwhile (the
// detail behind a "Permission denied", say). What it logged for a request it did not refuse gets
// lines of its own.
function RefusalLine(request, response, next) {
  const answering = { said: [], done: false };
  const json = response.json.bind(response);
  response.json = (body) => {
    if (response.statusCode >= 400) {
      Write(Line([`refused ${request.method} ${request.originalUrl.split("?")[0]} from ${request.ip}:`,
                  String(response.statusCode), Describe(body?.code ?? ""), Describe(body?.error ?? body?.message ?? ""),
                  ...answering.said.map((text) => `(${text})`)]));
      answering.said = [];
    }
    return json(body);
  };
  response.on("finish", () => {
    answering.done = true;
    answering.said.forEach(Write);
  });
  gAnswering.run(answering, next);
}

// The last error handler: Parse Server passes on the errors it did not make itself after answering
// and logging them, and express's own handler would print their stacks.
function ErrorLine(error, request, response, next) {
  if (response.headersSent) return;
  Write(Line([`error: ${request.method} ${request.originalUrl.split("?")[0]}:`, Describe(error)]));
  response.status(500).json({ code: 1, error: "Internal server error." });
}

module.exports = { LineLogger, RefusalLine, ErrorLine };
