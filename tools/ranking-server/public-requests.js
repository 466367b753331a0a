// The requests that the game's public keys may make: exactly the shapes the game itself sends, and
// nothing else. Parse Server lets any key skip through a board, sort it by anything, match it
// with a pattern or count it, each of which makes PostgreSQL walk the whole board; a few such
// readers would hold every connection of the pool and leave the players without lists. So every
// request without the master key is held against this list before Parse Server sees it, and one
// that fits no shape is refused with a Parse error. A new mode of the game adds its shapes here.
"use strict";

const crypto = require("crypto");
const { kBoards } = require("./boards.js");

const kOperationForbidden = 119;
// The game's send is a name and a score; a body this long is no send of the game's.
const kLongestBody = 16 * 1024;

const kBoard = `(?:${kBoards.join("|")})`;
const kId = "[A-Za-z0-9_]{1,64}";
const kWholeId = new RegExp(`^${kId}$`);

// Each check tells why a value is not the game's, or gives null.
const Exactly = (text) => (value) => (value === text ? null : `must be ${text}`);
const kLimit = (value) =>
  Number.isInteger(value) && value >= 0 && value <= 100 ? null : "must be a whole number from 0 to 100";
const kObjectIdEquals = (value) =>
  IsPlainObject(value) && Object.keys(value).length === 1 && typeof value.objectId === "string" &&
  kWholeId.test(value.objectId)
    ? null
    : 'must be {"objectId":"ID"}';

// `path` is below the mount path; a query's parameters are `required` and `optional`, nothing else.
const kShapes = [
  {
    what: "a board's list (its first rows by score, equal scores in the order they came)",
    method: "GET",
    path: new RegExp(`^/classes/${kBoard}$`),
    required: { order: Exactly("score,createdAt") },
    optional: { limit: kLimit, keys: Exactly("name,score") },
  },
  {
    what: "the look-up of a kept id",
    method: "GET",
    path: new RegExp(`^/classes/${kBoard}$`),
    required: { where: kObjectIdEquals },
    optional: { limit: kLimit },
  },
  { what: "one row by its id", method: "GET", path: new RegExp(`^/classes/${kBoard}/${kId}$`), required: {}, optional: {} },
  { what: "a score sent", method: "POST", path: new RegExp(`^/classes/${kBoard}$`), write: true },
  // A balancer may check with either.
  ...["GET", "HEAD"].map((method) => ({ what: "the health check", method, path: /^\/health$/, required: {}, optional: {} })),
];

// What a client of the official SDK puts in a body besides the request itself.
const kClientFields = new Set(["_ApplicationId", "_JavaScriptKey", "_ClientVersion", "_InstallationId"]);

function IsPlainObject(value) {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

// Why the parameters do not fit the shape, or null when they do.
function ShapeProblem(shape, parameters) {
  if (shape.write) return parameters.size ? "it takes no parameters" : null;
  for (const [name, value] of parameters) {
    const check = shape.required[name] || shape.optional[name];
    if (!check) return `${name} is not taken`;
    const problem = check(value);
    if (problem) return `${name} ${problem}`;
  }
  const missing = Object.keys(shape.required).filter((name) => !parameters.has(name));
  return missing.length ? `${missing.join(", ")} is missing` : null;
}

// Why the request fits none of the shapes, or null when it fits one.
function QueryRefusal(method, path, parameters) {
  const shapes = kShapes.filter((shape) => shape.method === method && shape.path.test(path));
  if (!shapes.length) return "the game sends nothing of the kind";
  if (shapes.some((shape) => ShapeProblem(shape, parameters) === null)) return null;
  // The shape a refused request meant is the one whose required parameters it carries.
  const meant = shapes.find((shape) => Object.keys(shape.required || {}).every((name) => parameters.has(name))) ||
                shapes[0];
  return `in ${meant.what}, ${ShapeProblem(meant, parameters)}`;
}

// The parameters of an address's query, as Parse Server reads them, or a refusal.
function QueryParameters(search) {
  const parameters = new Map();
  for (const [name, text] of new URLSearchParams(search)) {
    if (parameters.has(name)) return `${name} is given twice`;
    let value = text;
    if (name === "where") {
      try {
        value = JSON.parse(text);
      } catch {
        return "where is not JSON";
      }
    } else if (name === "limit" && /^[0-9]{1,3}$/.test(text)) {
      value = Number(text);
    }
    parameters.set(name, value);
  }
  return parameters;
}

// A body as Parse Server would read it, held so that it reads this one, or a refusal.
function ReadBody(request) {
  return new Promise((resolve) => {
    const encoding = request.headers["content-encoding"];
    if (encoding && encoding !== "identity") return resolve({ refusal: "a body is taken uncompressed only" });
    const charset = /charset=([^;\s]+)/i.exec(request.headers["content-type"] || "");
    if (charset && !/^"?utf-?8"?$/i.test(charset[1])) return resolve({ refusal: "a body is taken in UTF-8 only" });
    const chunks = [];
    let length = 0;
    request.on("data", (chunk) => {
      length += chunk.length;
      if (length <= kLongestBody) chunks.push(chunk);
    });
    request.on("error", () => resolve({ refusal: "the body did not arrive" }));
    request.on("end", () => {
      if (length > kLongestBody) return resolve({ refusal: `a body may be at most ${kLongestBody} bytes` });
      try {
        const body = JSON.parse(Buffer.concat(chunks).toString("utf8"));
        resolve(IsPlainObject(body) ? { body } : { refusal: "a body must be a JSON object" });
      } catch {
        resolve({ refusal: "a body must be a JSON object" });
      }
    });
  });
}

function SameKey(given, key) {
  if (typeof given !== "string") return false;
  const a = crypto.createHash("sha256").update(given).digest();
  const b = crypto.createHash("sha256").update(key).digest();
  return crypto.timingSafeEqual(a, b);
}

function Refuse(request, response, reason) {
  const error = `not a request the game makes (${request.method} ${request.mountedPath}): ${reason}`;
  response.status(400).set("Access-Control-Allow-Origin", "*").json({ code: kOperationForbidden, error });
}

// Why a request below the mount path may not reach Parse Server, or null. A body it read is left
// in `request.body`, where Parse Server takes it.
async function RequestRefusal(request, masterKey) {
  if (request.method === "OPTIONS") return null;
  if (SameKey(request.headers["x-parse-master-key"], masterKey)) return null;
  const [, search = ""] = request.url.split(/\?(.*)/s);
  const parameters = QueryParameters(search);
  if (typeof parameters === "string") return parameters;
  const path = request.mountedPath;
  if (request.method !== "POST") {
    const hasBody = request.headers["transfer-encoding"] !== undefined ||
                    (request.headers["content-length"] !== undefined && request.headers["content-length"] !== "0");
    if (hasBody) return "a read takes no body";
    return QueryRefusal(request.method, path, parameters);
  }
  const { body, refusal } = await ReadBody(request);
  if (refusal) return refusal;
  request.body = body;
  if (SameKey(body._MasterKey, masterKey)) return null;
  if (body._method === undefined) return QueryRefusal("POST", path, parameters);
  // The official SDK sends every request as a POST, the query in the body.
  if (parameters.size) return "a query sent in a body takes no parameters in its address";
  const inBody = new Map(Object.entries(body).filter(([name]) => !kClientFields.has(name) && name !== "_method"));
  return QueryRefusal(String(body._method), path, inBody);
}

// An express middleware in front of Parse Server mounted at `mountPath`: the master key passes,
// every other request only in a shape of the list above.
function PublicRequests({ masterKey, mountPath }) {
  const mount = mountPath.toLowerCase();
  return (request, response, next) => {
    const path = request.path;
    // Express matches the mount path whatever its case.
    const lower = path.toLowerCase();
    if (lower !== mount && !lower.startsWith(`${mount}/`)) return next();
    request.mountedPath = path.slice(mount.length) || "/";
    RequestRefusal(request, masterKey).then(
      (refusal) => (refusal ? Refuse(request, response, refusal) : next()),
      (error) => next(error));
  };
}

module.exports = { PublicRequests };
