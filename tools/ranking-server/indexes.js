// Parse Server makes a class's indexes once and from then on trusts its own record of them, so an
// index dropped in PostgreSQL would stay gone and every list would sort a whole board. Each start
// makes any missing one again, from the same definitions Parse Server is given.
"use strict";

const { Client } = require("pg");

const Identifier = (name) => `"${name.replace(/"/g, '""')}"`;

async function RestoreIndexes(databaseURI, schemas) {
  const client = new Client({ connectionString: databaseURI });
  await client.connect();
  try {
    // Building an index on a large board takes longer than the role's statement timeout, which is
    // there for the players' queries.
    await client.query("SET statement_timeout = 0");
    for (const { className, indexes = {} } of schemas) {
      for (const [name, fields] of Object.entries(indexes)) {
        const columns = Object.keys(fields).map(Identifier).join(", ");
        await client.query(`CREATE INDEX IF NOT EXISTS ${Identifier(name)} ON ${Identifier(className)} (${columns})`);
      }
    }
  } finally {
    await client.end();
  }
}

module.exports = { RestoreIndexes };
