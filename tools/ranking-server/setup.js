// Makes the ranking server's configuration on its first run, with keys of its own and the ports
// given, and prints the settings that point the game at it. A configuration that exists is kept as
// it is.
//   node setup.js CONFIG_FILE POSTGRES_PORT PARSE_PORT
"use strict";

const crypto = require("crypto");
const fs = require("fs");

function RandomKey() {
  return crypto.randomBytes(24).toString("base64url");
}

function Made(file, postgresPort, parsePort) {
  const config = {
    appId: `voxtrench-${crypto.randomBytes(6).toString("hex")}`,
    restAPIKey: RandomKey(),
    masterKey: RandomKey(),
    databaseURI: `postgres://ranking:${RandomKey()}@127.0.0.1:${postgresPort}/ranking`,
    host: "127.0.0.1",
    ports: [parsePort],
    publicAddress: `http://127.0.0.1:${parsePort}/parse`,
    trustProxy: "loopback",
    writeLimit: { count: 30, seconds: 60 },
  };
  // The master key and the database's password are in it: for the operator's eyes only.
  fs.writeFileSync(file, `${JSON.stringify(config, null, 2)}\n`, { mode: 0o600, flag: "wx" });
  return config;
}

function Main() {
  const [file, postgresPort, parsePort] = process.argv.slice(2);
  if (!file || !(Number(postgresPort) > 0) || !(Number(parsePort) > 0)) {
    throw new Error("usage: node setup.js CONFIG_FILE POSTGRES_PORT PARSE_PORT");
  }
  const config = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, "utf8")) : Made(file, postgresPort, Number(parsePort));
  console.log([
    "The game's settings for this server (settings.ini, or VOXTRENCH_OBJECTSTORE* variables):",
    `  ObjectStoreAddress = ${config.publicAddress}`,
    `  ObjectStoreApplicationId = ${config.appId}`,
    `  ObjectStoreRestKey = ${config.restAPIKey}`,
  ].join("\n"));
}

try {
  Main();
} catch (error) {
  console.error(error.message);
  process.exit(1);
}
