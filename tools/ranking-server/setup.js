// Makes the ranking server's configuration on its first run, with keys of its own, and prints the
// settings that point the game at it. A configuration that exists is kept as it is.
//   node setup.js CONFIG_FILE POSTGRES_PORT
"use strict";

const crypto = require("crypto");
const fs = require("fs");

const kPort = 1337;

function RandomKey() {
  return crypto.randomBytes(24).toString("base64url");
}

function Made(file, postgresPort) {
  const config = {
    appId: `voxtrench-${crypto.randomBytes(6).toString("hex")}`,
    restAPIKey: RandomKey(),
    masterKey: RandomKey(),
    databaseURI: `postgres://ranking:${RandomKey()}@127.0.0.1:${postgresPort}/ranking`,
    host: "127.0.0.1",
    ports: [kPort],
    publicAddress: `http://127.0.0.1:${kPort}/parse`,
    trustProxy: "loopback",
    writeLimit: { count: 30, seconds: 60 },
  };
  // The master key and the database's password are in it: for the operator's eyes only.
  fs.writeFileSync(file, `${JSON.stringify(config, null, 2)}\n`, { mode: 0o600, flag: "wx" });
  return config;
}

function Main() {
  const [file, postgresPort] = process.argv.slice(2);
  if (!file || !(Number(postgresPort) > 0)) throw new Error("usage: node setup.js CONFIG_FILE POSTGRES_PORT");
  const config = fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, "utf8")) : Made(file, postgresPort);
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
