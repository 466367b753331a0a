// The Parse Server options of one process of the ranking kit. The operator's configuration gives
// the keys, the database, the addresses and the write limit's figures; everything else that
// protects the boards is here, so that every start makes sure of it again.
"use strict";

const path = require("path");
const { kBannedNames, kBoards } = require("./boards.js");
const { Health } = require("./health.js");
const { RestoreIndexes } = require("./indexes.js");
const { LineLogger, RefusalLine } = require("./logs.js");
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

// Connections to PostgreSQL one process holds at most. A list is one short query, so a few keep a
// process busy; the processes of docs/RANKING-SERVER.md's largest setup stay well below
// PostgreSQL's 100 connections.
const kPoolSize = 10;

// The values Parse Server's later versions take by default, set now: a start warns of each one
// left unset, and the stricter value suits a board that only ever has two fields.
const kSettledDefaults = {
  fileUpload: { allowedFileUrlDomains: [] },
  pages: { encodePageParamHeaders: true },
  readOnlyMasterKeyIps: ["127.0.0.1", "::1"],
  requestComplexity: {
    includeDepth: 10, includeCount: 100, subqueryDepth: 10, queryDepth: 10,
    graphQLDepth: 20, graphQLFields: 200, batchRequestLimit: 100,
  },
  protectedFieldsOwnerExempt: false,
  protectedFieldsTriggerExempt: true,
  protectedFieldsSaveResponseExempt: false,
  installation: { duplicateDeviceTokenActionEnforceAuth: true },
  allowAggregationForReadOnlyMasterKey: false,
};

const kLogLevel = "warn";
const kMountPath = "/parse";

// Parse Server's PostgreSQL adapter takes the pool's size from the address only.
function WithPoolSize(databaseURI) {
  const uri = new URL(databaseURI);
  uri.searchParams.set("max", String(kPoolSize));
  return uri.toString();
}

const kRequired = ["appId", "masterKey", "restAPIKey", "databaseURI", "writeLimit"];

function ServerOptions(config, port) {
  const missing = kRequired.filter((key) => config[key] === undefined);
  if (missing.length) throw new Error(`the configuration lacks ${missing.join(", ")}`);
  const { count, seconds } = config.writeLimit;
  const boards = kBoards.map(BoardSchema);
  if (!(count > 0 && seconds > 0)) throw new Error("writeLimit needs a count and seconds above zero");
  return {
    ...kSettledDefaults,
    appId: config.appId,
    masterKey: config.masterKey,
    restAPIKey: config.restAPIKey,
    javascriptKey: config.javascriptKey,
    databaseURI: WithPoolSize(config.databaseURI),
    masterKeyIps: ["127.0.0.1", "::1"],
    serverURL: `http://127.0.0.1:${port}${kMountPath}`,
    mountPath: kMountPath,
    host: config.host || "127.0.0.1",
    port,
    // The balancer in front, on this host: the limit then counts the player's address it forwards,
    // and believes no X-Forwarded-For from anyone else.
    trustProxy: config.trustProxy || "127.0.0.1",
    cloud: path.join(__dirname, "cloud.js"),
    allowClientClassCreation: false,
    enableAnonymousUsers: false,
    maxLimit: 100,
    // The game names each send's object itself, so that when the answer to a send is lost and the
    // repeat is refused as a duplicate request, the game still knows which object is its own.
    allowCustomObjectId: true,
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
        ...boards,
        kBannedNamesSchema,
        ...["_User", "_Role", "_Installation"].map((className) => ({ className, classLevelPermissions: kClosed })),
      ],
      lockSchemas: true,
      afterMigration: () => RestoreIndexes(config.databaseURI, [...boards, kBannedNamesSchema]),
    },
    // One short line a refused request, on the process's output, which the kit's supervisor
    // writes to a log of bounded size; a refused save is told by the request's line alone.
    loggerAdapter: new LineLogger(kLogLevel),
    logLevel: kLogLevel,
    logLevels: { triggerBeforeError: "info" },
    // In front of Parse Server: every refusal's line, then, without the master key, only the
    // requests the game makes, and the health check that reads through the database.
    middleware: [
      RefusalLine,
      PublicRequests({ masterKey: config.masterKey, mountPath: kMountPath }),
      Health(kMountPath, config.appId),
    ],
  };
}

module.exports = { ServerOptions };
