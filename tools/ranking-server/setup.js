// Makes the ranking server's configuration on its first run, with keys of its own and the ports
// given, and prints the settings that point the game, and the official SDK, at it. A configuration
// that exists is kept as it is, but for a JavaScript key added when it has none.
//   node setup.js CONFIG_FILE POSTGRES_PORT PARSE_PORT
"use strict";

const crypto = require("crypto");
const fs = require("fs");

function RandomKey() {
  return crypto.randomBytes(24).toString("base64url");
}

// The master key and the database's password are in it: for the operator's eyes only.
function Write(file, config, flag) {
  fs.writeFileSync(file, `${JSON.stringify(config, null, 2)}\n`, { mode: 0o600, flag });
}

function Made(file, postgresPort, parsePort) {
  const config = {
    appId: `voxtrench-${crypto.randomBytes(6).toString("hex")}`,
    restAPIKey: RandomKey(),
    javascriptKey: RandomKey(),
    masterKey: RandomKey(),
    databaseURI: `postgres://ranking:${RandomKey()}@127.0.0.1:${postgresPort}/ranking`,
    host: "127.0.0.1",
    ports: [parsePort],
    publicAddress: `http://127.0.0.1:${parsePort}/parse`,
    trustProxy: "127.0.0.1",
    writeLimit: { count: 30, seconds: 60 },
  };
  Write(file, config, "wx");
  return config;
}

function Kept(file) {
  const config = JSON.parse(fs.readFileSync(file, "utf8"));
  if (config.javascriptKey === undefined) {
    config.javascriptKey = RandomKey();
    Write(file, config, "w");
  }
  return config;
}

function Main() {
  const [file, postgresPort, parsePort] = process.argv.slice(2);
  if (!file || !(Number(postgresPort) > 0) || !(Number(parsePort) > 0)) {
    throw new Error("usage: node setup.js CONFIG_FILE POSTGRES_PORT PARSE_PORT");
  }
  const config = fs.existsSync(file) ? Kept(file) : Made(file, postgresPort, Number(parsePort));
  console.log([
    "The game's settings for this server (settings.ini, or VOXTRENCH_OBJECTSTORE* variables):",
    `  ObjectStoreAddress = ${config.publicAddress}`,
    `  ObjectStoreApplicationId = ${config.appId}`,
    `  ObjectStoreRestKey = ${config.restAPIKey}`,
    "The official JavaScript SDK's (Parse.initialize(applicationId, javascriptKey)):",
    `  javascriptKey = ${config.javascriptKey}`,
  ].join("\n"));
}

try {
  Main();
} catch (error) {
  console.error(error.message);
  process.exit(1);
}
