// Starts one Parse Server process of the ranking kit on the port given, with the configuration in
// the file that VOXTRENCH_RANKING_CONFIG names. Several processes may share one configuration and
// database; scripts/ranking-server.sh and scripts/with-parse-server.sh start them.
//   VOXTRENCH_RANKING_CONFIG=config.json node server.js PORT
"use strict";

const fs = require("fs");

// Parse Server stops at a failed schema migration only in production.
process.env.NODE_ENV = "production";
// Its first logger, made as it loads, would write files of its own beside the kit's log.
process.env.PARSE_SERVER_LOGS_FOLDER = "null";
const { ParseServer } = require("parse-server");
const { ErrorLine } = require("./logs.js");
const { ServerOptions } = require("./options.js");

async function Main() {
  const port = Number(process.argv[2]);
  if (!Number.isInteger(port) || port <= 0 || port > 65535) throw new Error("usage: node server.js PORT");
  const file = process.env.VOXTRENCH_RANKING_CONFIG;
  if (!file) throw new Error("VOXTRENCH_RANKING_CONFIG does not name a configuration file");
  const server = await ParseServer.startApp(ServerOptions(JSON.parse(fs.readFileSync(file, "utf8")), port));
  server.expressApp.use(ErrorLine);
}

Main().catch((error) => {
  console.error(error.message || error);
  process.exit(1);
});
