// The ranking's pruning job: keeps each board's best N objects (the first N of the game's order,
// by score, equal scores by who came first) and drops the request ids whose time has passed. A
// player whose object is dropped finds an empty name field on the next clear; the list they see
// loses nothing while N is at least the hundred rows it shows. Run it from cron, on one machine.
//   VOXTRENCH_RANKING_CONFIG=config.json node prune.js N
"use strict";

const fs = require("fs");
const { Client } = require("pg");
const { kBoards } = require("./boards.js");

async function Main() {
  const keep = Number(process.argv[2]);
  if (!Number.isInteger(keep) || keep < 100) throw new Error("usage: node prune.js N, N at least 100");
  const config = JSON.parse(fs.readFileSync(process.env.VOXTRENCH_RANKING_CONFIG, "utf8"));
  const client = new Client({ connectionString: config.databaseURI });
  await client.connect();
  try {
    for (const board of kBoards) {
      const { rowCount } = await client.query(
        `DELETE FROM "${board}" WHERE "objectId" IN
           (SELECT "objectId" FROM "${board}" ORDER BY "score", "createdAt" OFFSET $1)`, [keep]);
      console.log(`${board}: ${rowCount} dropped`);
    }
    const { rowCount } = await client.query(`DELETE FROM "_Idempotency" WHERE "expire" < now()`);
    console.log(`request ids: ${rowCount} dropped`);
  } finally {
    await client.end();
  }
}

Main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
