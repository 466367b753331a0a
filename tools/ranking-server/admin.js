// The operator's tool of the ranking: the fastest rows of a board, deleting one, and the names
// banned from every board. It talks to PostgreSQL directly, so it works whether or not the Parse
// Server processes run; scripts/ranking-admin.sh runs it on a data folder.
//   VOXTRENCH_RANKING_CONFIG=config.json node admin.js fastest BOARD [N]
//                                                      delete BOARD OBJECT_ID
//                                                      ban NAME | unban NAME | bans
"use strict";

const crypto = require("crypto");
const fs = require("fs");
const { Client } = require("pg");
const { kBannedNames, kBoards, Refusal } = require("./boards.js");

const kUsage = [
  "usage: admin.js fastest BOARD [N]       the board's first N rows (10 unless given), as the game lists them",
  "       admin.js delete BOARD OBJECT_ID  deletes one row",
  "       admin.js ban NAME                refuses the name on every board from now on",
  "       admin.js unban NAME",
  "       admin.js bans                    the banned names",
  `BOARD is a level (easy, normal, hard, expert) or a class (${kBoards.join(", ")}).`,
].join("\n");

class UsageError extends Error {}

function Board(text) {
  const board = kBoards.find((name) => name === text || name.toLowerCase() === `ranking_${String(text).toLowerCase()}`);
  if (!board) throw new UsageError(`no board ${JSON.stringify(text)}`);
  return board;
}

// The time as the game shows it, from the stored ticks of 100 ns.
function TimeText(ticks) {
  const milliseconds = Math.floor(ticks / 10_000);
  const minutes = Math.floor(milliseconds / 60_000);
  const seconds = Math.floor(milliseconds / 1000) % 60;
  return `${String(minutes).padStart(2, "0")}:${String(seconds).padStart(2, "0")}:${String(milliseconds % 1000).padStart(3, "0")}`;
}

// A name as a terminal can show it: quoted as JSON, with every character that would be invisible
// or turn the line around written as its code point, and cut when long.
const kHidden = /[\p{C}\p{Z}\p{Default_Ignorable_Code_Point}]/gu;
const kLongestShown = 60;
function Shown(name) {
  if (typeof name !== "string") return String(name);
  const quoted = JSON.stringify(name).replace(kHidden, (c) => (c === " " ? c : `\\u{${c.codePointAt(0).toString(16)}}`));
  const characters = [...quoted];
  if (characters.length <= kLongestShown) return quoted;
  return `${characters.slice(0, kLongestShown).join("")}... (${Buffer.byteLength(name, "utf8")} bytes)`;
}

// Parse Server's own form of an object id.
function NewObjectId() {
  const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  return Array.from({ length: 10 }, () => letters[crypto.randomInt(letters.length)]).join("");
}

const kCommands = {
  async fastest(client, board, count = "10") {
    const limit = Number(count);
    if (!Number.isInteger(limit) || limit < 1 || limit > 10_000) throw new UsageError("N must be from 1 to 10000");
    const { rows } = await client.query(
      `SELECT "objectId", "name", "score", "createdAt" FROM "${Board(board)}" ORDER BY "score", "createdAt" LIMIT $1`, [limit]);
    // A row kept from before a rule was made says which it breaks.
    rows.forEach((row, i) => {
      const refusal = Refusal({ name: row.name, score: row.score });
      console.log([i + 1, TimeText(row.score), Shown(row.name), row.objectId, row.createdAt.toISOString(),
                   ...(refusal ? [`refused now: ${refusal}`] : [])].join("\t"));
    });
  },
  async delete(client, board, objectId) {
    if (!objectId) throw new UsageError("delete needs a board and an object id");
    const { rowCount } = await client.query(`DELETE FROM "${Board(board)}" WHERE "objectId" = $1`, [objectId]);
    if (!rowCount) throw new Error(`${Board(board)} has no row ${objectId}`);
    console.log(`${Board(board)}: ${objectId} deleted`);
  },
  async ban(client, name) {
    if (name === undefined) throw new UsageError("ban needs a name");
    const { rowCount } = await client.query(`SELECT 1 FROM "${kBannedNames}" WHERE "name" = $1`, [name]);
    if (!rowCount) {
      await client.query(
        `INSERT INTO "${kBannedNames}" ("objectId", "createdAt", "updatedAt", "name") VALUES ($1, now(), now(), $2)`,
        [NewObjectId(), name]);
    }
    console.log(`${Shown(name)} is banned; rows that have it already:`);
    for (const board of kBoards) {
      const { rows } = await client.query(`SELECT count(*)::int AS n FROM "${board}" WHERE "name" = $1`, [name]);
      console.log(`  ${board}: ${rows[0].n}`);
    }
  },
  async unban(client, name) {
    if (name === undefined) throw new UsageError("unban needs a name");
    const { rowCount } = await client.query(`DELETE FROM "${kBannedNames}" WHERE "name" = $1`, [name]);
    console.log(rowCount ? `${Shown(name)} may be used again` : `${Shown(name)} was not banned`);
  },
  async bans(client) {
    const { rows } = await client.query(`SELECT "name" FROM "${kBannedNames}" ORDER BY "createdAt"`);
    for (const { name } of rows) console.log(Shown(name));
  },
};

async function Main() {
  const [command, ...rest] = process.argv.slice(2);
  if (!Object.hasOwn(kCommands, command)) throw new UsageError(command ? `no command ${command}` : "no command");
  const config = JSON.parse(fs.readFileSync(process.env.VOXTRENCH_RANKING_CONFIG, "utf8"));
  const client = new Client({ connectionString: config.databaseURI });
  await client.connect();
  try {
    await kCommands[command](client, ...rest);
  } catch (error) {
    // The classes are made by the server's first start.
    if (error.code === "42P01") throw new Error(`${error.message}: start the server once first`);
    throw error;
  } finally {
    await client.end();
  }
}

Main().catch((error) => {
  console.error(error instanceof UsageError ? `${error.message}\n${kUsage}` : error.message);
  process.exit(error instanceof UsageError ? 2 : 1);
});
