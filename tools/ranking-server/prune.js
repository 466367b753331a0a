// The ranking's pruning job: keeps each board's best N objects (the first N of the game's order,
// by score, equal scores by who came first) and drops the request ids whose time has passed. A
// player whose object is dropped finds an empty name field on the next clear; the list they see
// loses nothing while N is at least the hundred rows it shows. Run it from cron, on one machine.
//   VOXTRENCH_RANKING_CONFIG=config.json node prune.js N
//
// It deletes in batches of kBatch rows, each its own transaction, so that the write-ahead log one
// transaction writes, the locks it holds and the work lost to a stop stay bounded however large
// the first prune of a board is; it prints what each board cost.
"use strict";

const fs = require("fs");
const { Client } = require("pg");
const { kBoards } = require("./boards.js");

const kBatch = 10_000;

// Rows after the key given, in the game's order (object id last, so that the order is total).
const kAfter = `("score", "createdAt", "objectId") > ($1::double precision, $2::timestamptz, $3::text)`;
const kOrder = `ORDER BY "score", "createdAt", "objectId"`;

async function WalPosition(client) {
  return (await client.query("SELECT pg_current_wal_lsn() AS lsn")).rows[0].lsn;
}

async function WalSince(client, lsn) {
  return Number((await client.query("SELECT pg_wal_lsn_diff(pg_current_wal_lsn(), $1) AS bytes", [lsn])).rows[0].bytes);
}

const MiB = (bytes) => `${(bytes / 1024 / 1024).toFixed(1)} MiB`;

async function PruneBoard(client, board, keep) {
  const { rows: [last] } = await client.query(
    `SELECT "score", "createdAt"::text AS "createdAt", "objectId" FROM "${board}" ${kOrder} OFFSET $1 LIMIT 1`, [keep - 1]);
  if (!last) return { dropped: 0, batches: 0, largestWal: 0 };
  const keyOf = (row) => [row.score, row.createdAt, row.objectId];
  const pick = (from) => ({
    text: `SELECT "score", "createdAt"::text AS "createdAt", "objectId" FROM "${board}" WHERE ${kAfter} ${kOrder} LIMIT ${kBatch}`,
    values: from,
  });
  return DeleteBatches(client, board, pick, keyOf(last), keyOf);
}

// Deletes a batch at a time the rows that pick(from) selects, their keys read first and then
// deleted by object id, each batch moving `from` on to the key of its last row. Returns the rows
// dropped, the batches and the most WAL one batch wrote.
async function DeleteBatches(client, table, pick, from, keyOf) {
  let dropped = 0;
  let batches = 0;
  let largestWal = 0;
  for (;;) {
    const { rows } = await client.query(pick(from));
    if (!rows.length) return { dropped, batches, largestWal };
    const lsn = await WalPosition(client);
    const { rowCount } = await client.query(`DELETE FROM "${table}" WHERE "objectId" = ANY($1)`,
                                            [rows.map((row) => row.objectId)]);
    largestWal = Math.max(largestWal, await WalSince(client, lsn));
    dropped += rowCount;
    ++batches;
    from = keyOf(rows.at(-1));
  }
}

async function Main() {
  const keep = Number(process.argv[2]);
  if (!Number.isInteger(keep) || keep < 100) throw new Error("usage: node prune.js N, N at least 100");
  const config = JSON.parse(fs.readFileSync(process.env.VOXTRENCH_RANKING_CONFIG, "utf8"));
  const client = new Client({ connectionString: config.databaseURI });
  await client.connect();
  try {
    for (const board of kBoards) {
      const started = Date.now();
      const { dropped, batches, largestWal } = await PruneBoard(client, board, keep);
      console.log(`${board}: ${dropped} dropped in ${batches} batches, ${((Date.now() - started) / 1000).toFixed(1)} s, ` +
                  `at most ${MiB(largestWal)} of WAL a batch`);
    }
    // Expired ids are gone once deleted, so each batch picks the first of those left.
    const expired = () => ({
      text: `SELECT "objectId" FROM "_Idempotency" WHERE "expire" < now() LIMIT ${kBatch}`, values: [],
    });
    const { dropped } = await DeleteBatches(client, "_Idempotency", expired, [], () => []);
    console.log(`request ids: ${dropped} dropped`);
  } finally {
    await client.end();
  }
}

Main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
