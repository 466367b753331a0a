#!/usr/bin/env bash
# Runs a command with a throwaway ranking server: the kit's Parse Server (tools/ranking-server),
# configured as scripts/ranking-server.sh configures it, on a throwaway PostgreSQL cluster, both on
# 127.0.0.1 and both stopped, and their files removed, however the command ends.
#
#   scripts/with-parse-server.sh ctest --preset integration
#
# The command finds the server through VOXTRENCH_TEST_PARSE_* variables, and the configuration in
# the file VOXTRENCH_RANKING_CONFIG names; the game itself is pointed at it with
# ObjectStoreAddress, ObjectStoreApplicationId and ObjectStoreRestKey.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "${root}/scripts/ranking-kit.sh"
tools="${root}/build/ranking-server"
pg_bin="$(postgres_binaries "")"

random_key() {
  od -An -N16 -tx1 /dev/urandom | tr -d ' \n'
}

work="$(mktemp -d "${TMPDIR:-/tmp}/voxtrench-parse-XXXXXX")"
server_pid=""

stop_all() {
  if [ -n "${server_pid}" ]; then kill "${server_pid}" 2>/dev/null || true; wait "${server_pid}" 2>/dev/null || true; fi
  if [ -f "${work}/db/postmaster.pid" ]; then as_postgres "${pg_bin}/pg_ctl" -D "${work}/db" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "${work}"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

install_kit "${tools}"

if [ "$(id -u)" -eq 0 ]; then chown postgres "${work}"; fi
pg_port="$(free_port)"
as_postgres "${pg_bin}/initdb" -D "${work}/db" -U postgres -A trust --no-sync >"${work}/initdb.log" 2>&1 \
  || { cat "${work}/initdb.log"; exit 1; }
as_postgres "${pg_bin}/pg_ctl" -D "${work}/db" -l "${work}/postgres.log" -w \
  -o "-c listen_addresses=127.0.0.1 -p ${pg_port} -k ${work} -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
  start >/dev/null || { cat "${work}/postgres.log"; exit 1; }

export VOXTRENCH_TEST_PARSE_APPLICATION_ID="voxtrench-test-$(random_key)"
export VOXTRENCH_TEST_PARSE_MASTER_KEY="$(random_key)"
export VOXTRENCH_TEST_PARSE_REST_KEY="$(random_key)"
export VOXTRENCH_TEST_PARSE_JAVASCRIPT_KEY="$(random_key)"
export VOXTRENCH_TEST_PARSE_TOOLS="${tools}"
# Parse Server connects as the kit's own role, to the database that role owns.
export VOXTRENCH_TEST_PARSE_DATABASE="postgres://ranking:$(random_key)@127.0.0.1:${pg_port}/ranking"
# The production configuration but for the keys, and a JavaScript key for the official SDK's reads.
export VOXTRENCH_RANKING_CONFIG="${work}/config.json"
node -e '
  const env = (name) => process.env[`VOXTRENCH_TEST_PARSE_${name}`];
  require("fs").writeFileSync(process.argv[1], JSON.stringify({
    appId: env("APPLICATION_ID"), masterKey: env("MASTER_KEY"), restAPIKey: env("REST_KEY"),
    javascriptKey: env("JAVASCRIPT_KEY"), databaseURI: env("DATABASE"),
    writeLimit: { count: 30, seconds: 60 },
  }));' "${VOXTRENCH_RANKING_CONFIG}"
prepare_database "${pg_bin}/psql" "${work}" "${pg_port}" postgres "${VOXTRENCH_RANKING_CONFIG}"

parse_port="$(free_port)"
export VOXTRENCH_TEST_PARSE_ADDRESS="http://127.0.0.1:${parse_port}/parse"
node "${tools}/server.js" "${parse_port}" >"${work}/parse-server.log" 2>&1 &
server_pid=$!
await_parse "${VOXTRENCH_TEST_PARSE_ADDRESS}" "${server_pid}" "${work}/parse-server.log"
echo "Parse Server at ${VOXTRENCH_TEST_PARSE_ADDRESS} on PostgreSQL at 127.0.0.1:${pg_port}"

"$@"
