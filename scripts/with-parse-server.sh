#!/usr/bin/env bash
# Runs a command with a throwaway Parse Server for the online ranking, on a throwaway PostgreSQL
# cluster, both on 127.0.0.1 and both stopped, and their files removed, however the command ends.
#
#   scripts/with-parse-server.sh ctest --preset integration
#
# The command finds the server through VOXTRENCH_TEST_PARSE_* variables; the game itself is
# pointed at it with ObjectStoreAddress, ObjectStoreApplicationId and ObjectStoreRestKey.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tools="${root}/build/parse-server"
classes=(Ranking_Easy Ranking_Normal Ranking_Hard Ranking_Expert)

# parse-server and the JavaScript SDK at the versions of the lock file, installed again only
# when the lock file changes.
install_tools() {
  mkdir -p "${tools}"
  cp "${root}"/tools/parse-server/*.js "${tools}/"
  if ! cmp -s "${root}/tools/parse-server/package-lock.json" "${tools}/package-lock.json" || [ ! -d "${tools}/node_modules" ]; then
    cp "${root}"/tools/parse-server/package.json "${root}"/tools/parse-server/package-lock.json "${tools}/"
    (cd "${tools}" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

free_port() {
  node -e "const s = require('net').createServer(); s.listen(0, '127.0.0.1', () => { console.log(s.address().port); s.close(); });"
}

random_key() {
  od -An -N16 -tx1 /dev/urandom | tr -d ' \n'
}

# PostgreSQL refuses to run as root; the postgres account of Debian's package runs it then.
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

pg_bin="$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)"
work="$(mktemp -d "${TMPDIR:-/tmp}/voxtrench-parse-XXXXXX")"
server_pid=""

stop_all() {
  if [ -n "${server_pid}" ]; then kill "${server_pid}" 2>/dev/null || true; wait "${server_pid}" 2>/dev/null || true; fi
  if [ -f "${work}/db/postmaster.pid" ]; then as_postgres "${pg_bin}/pg_ctl" -D "${work}/db" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "${work}"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

install_tools

if [ "$(id -u)" -eq 0 ]; then chown postgres "${work}"; fi
pg_port="$(free_port)"
as_postgres "${pg_bin}/initdb" -D "${work}/db" -U postgres -A trust --no-sync >"${work}/initdb.log" 2>&1 \
  || { cat "${work}/initdb.log"; exit 1; }
as_postgres "${pg_bin}/pg_ctl" -D "${work}/db" -l "${work}/postgres.log" -w \
  -o "-c listen_addresses=127.0.0.1 -p ${pg_port} -k ${work} -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
  start >/dev/null || { cat "${work}/postgres.log"; exit 1; }

export VOXTRENCH_TEST_PARSE_DATABASE="postgres://postgres@127.0.0.1:${pg_port}/postgres"
export VOXTRENCH_TEST_PARSE_APPLICATION_ID="voxtrench-test-$(random_key)"
export VOXTRENCH_TEST_PARSE_MASTER_KEY="$(random_key)"
export VOXTRENCH_TEST_PARSE_REST_KEY="$(random_key)"
export VOXTRENCH_TEST_PARSE_JAVASCRIPT_KEY="$(random_key)"
export VOXTRENCH_TEST_PARSE_TOOLS="${tools}"
# parse-server writes logs from its first line on, before it reads its options.
export PARSE_SERVER_LOGS_FOLDER="${work}/logs"

parse_port="$(free_port)"
export VOXTRENCH_TEST_PARSE_ADDRESS="http://127.0.0.1:${parse_port}/parse"
node "${tools}/server.js" "${parse_port}" >"${work}/parse-server.log" 2>&1 &
server_pid=$!
for _ in $(seq 1 300); do
  if node -e "fetch(process.argv[1]).then(r => process.exit(r.ok ? 0 : 1), () => process.exit(1))" \
    "${VOXTRENCH_TEST_PARSE_ADDRESS}/health"; then
    break
  fi
  if ! kill -0 "${server_pid}" 2>/dev/null; then cat "${work}/parse-server.log"; exit 1; fi
  sleep 0.2
done
node "${tools}/create-classes.js" "${VOXTRENCH_TEST_PARSE_ADDRESS}" "${classes[@]}"
echo "Parse Server at ${VOXTRENCH_TEST_PARSE_ADDRESS} on PostgreSQL at 127.0.0.1:${pg_port}"

"$@"
