// The Parse Server options of one process of the ranking kit. The operator's configuration gives
// the keys, the database, the addresses and the write limit's figures; everything else that
// protects the boards is here, so that every start makes sure of it again.
"use strict";

const path = require("path");
const { kBannedNames, kBoards } = require("./boards.js");
const { PublicRequests } = require("./public-requests.js");

const kEveryone = { "*": true };
const kNobody = {};

// Players find, look up and add scores; nobody but the master key changes, deletes or counts.
const kBoardPermissions = {
  find: kEveryone, get: kEveryone, create: kEveryone,
  count: kNobody, update: kNobody, delete: kNobody, addField: kNobody, protectedFields: {},
};
const kClosed = {
  find: kNobody, get: kNobody, create: kNobody,
  count: kNobody, update: kNobody, delete: kNobody, addField: kNobody, protectedFields: {},
};

function BoardSchema(className) {
  return {
    className,
    fields: { name: { type: "String" }, score: { type: "Number" } },
    // The list is the first hundred by score, equal scores in the order they came. PostgreSQL
    // names indexes per database, so each carries its class's name.
    indexes: { [`${className}_score_createdAt`]: { score: 1, createdAt: 1 } },
    classLevelPermissions: kBoardPermissions,
  };
}

// Names the operator banned: read by the boards' cloud code and the operator's tool only.
const kBannedNamesSchema = {
  className: kBannedNames,
  fields: { name: { type: "String" } },
  indexes: { [`${kBannedNames}_name`]: { name: 1 } },
  classLevelPermissions: kClosed,
};

const kRequired = ["appId", "masterKey", "restAPIKey", "databaseURI", "writeLimit"];

function ServerOptions(config, port) {
  const missing = kRequired.filter((key) => config[key] === undefined);
  if (missing.length) throw new Error(`the configuration lacks ${missing.join(", ")}`);
  const { count, seconds } = config.writeLimit;
  if (!(count > 0 && seconds > 0)) throw new Error("writeLimit needs a count and seconds above zero");
  return {
    appId: config.appId,
    masterKey: config.masterKey,
    restAPIKey: config.restAPIKey,
    javascriptKey: config.javascriptKey,
    databaseURI: config.databaseURI,
    masterKeyIps: ["127.0.0.1", "::1"],
    serverURL: `http://127.0.0.1:${port}/parse`,
    mountPath: "/parse",
    host: config.host || "127.0.0.1",
    port,
    // A load balancer or TLS proxy in front: the limit then counts the player's address it forwards.
    trustProxy: config.trustProxy || "loopback",
    cloud: path.join(__dirname, "cloud.js"),
    // In front of Parse Server: without the master key, only the requests the game makes.
    middleware: PublicRequests({ masterKey: config.masterKey, mountPath: "/parse" }),
    allowClientClassCreation: false,
    enableAnonymousUsers: false,
    maxLimit: 100,
    // A send that the game repeats after a timeout carries the same request id and is stored once.
    idempotencyOptions: { paths: kBoards.map((board) => `classes/${board}$`), ttl: 300 },
    rateLimit: [{
      requestPath: "/*path",
      requestMethods: ["POST", "PUT", "DELETE"],
      requestTimeWindow: seconds * 1000,
      requestCount: count,
      errorResponseMessage: "Too many writes from this address; try again later.",
    }],
    schema: {
      definitions: [
        ...kBoards.map(BoardSchema),
        kBannedNamesSchema,
        ...["_User", "_Role", "_Installation"].map((className) => ({ className, classLevelPermissions: kClosed })),
      ],
      lockSchemas: true,
    },
    logLevel: "warn",
  };
}

module.exports = { ServerOptions };
