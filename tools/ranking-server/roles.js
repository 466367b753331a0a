// Prints the SQL that makes, or makes sure of, the kit's PostgreSQL role and the database it owns,
// as the configuration's databaseURI names them, for psql to run as the cluster's superuser. The
// role is no superuser and may make nothing beyond its own database's tables; its statement timeout
// ends any query of Parse Server's that would hold one of a process's few connections for long.
//   node roles.js CONFIG_FILE | psql ...
"use strict";

const fs = require("fs");

const kStatementTimeout = "3s";

const Literal = (text) => `'${text.replace(/'/g, "''")}'`;
const Identifier = (name) => `"${name.replace(/"/g, '""')}"`;

function Sql(databaseURI) {
  const uri = new URL(databaseURI);
  const role = decodeURIComponent(uri.username);
  const password = decodeURIComponent(uri.password);
  const database = decodeURIComponent(uri.pathname.slice(1));
  if (!role || !password || !database) throw new Error("databaseURI needs a user, a password and a database");
  return [
    `SELECT 'CREATE ROLE ' || ${Literal(Identifier(role))} WHERE NOT EXISTS (SELECT FROM pg_roles WHERE rolname = ${Literal(role)}) \\gexec`,
    `ALTER ROLE ${Identifier(role)} LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS PASSWORD ${Literal(password)};`,
    `ALTER ROLE ${Identifier(role)} SET statement_timeout = ${Literal(kStatementTimeout)};`,
    `SELECT 'CREATE DATABASE ' || ${Literal(Identifier(database))} || ' OWNER ' || ${Literal(Identifier(role))} ` +
      `WHERE NOT EXISTS (SELECT FROM pg_database WHERE datname = ${Literal(database)}) \\gexec`,
    `ALTER DATABASE ${Identifier(database)} OWNER TO ${Identifier(role)};`,
    `REVOKE ALL ON DATABASE ${Identifier(database)} FROM PUBLIC;`,
    "",
  ].join("\n");
}

try {
  const [file] = process.argv.slice(2);
  if (!file) throw new Error("usage: node roles.js CONFIG_FILE");
  process.stdout.write(Sql(JSON.parse(fs.readFileSync(file, "utf8")).databaseURI));
} catch (error) {
  console.error(error.message);
  process.exit(1);
}
