#!/usr/bin/env bash
# Runs the online ranking's server: PostgreSQL from Debian and the kit's Parse Server processes
# (tools/ranking-server), their data, configuration and logs in a folder of the operator's choosing.
# The first run makes the configuration with keys of its own; every run prints the game's settings
# and writes the balancer's configuration. It runs until stopped (Ctrl-C, or SIGTERM from a service
# manager), and then stops everything it started.
#
#   scripts/ranking-server.sh DATA_DIR install         install the kit (its packages with npm ci), again after each update
#   scripts/ranking-server.sh DATA_DIR                 start
#   scripts/ranking-server.sh DATA_DIR prune N         keep each board's best N objects, once
#   scripts/ranking-server.sh DATA_DIR backup FILE     write the database to FILE, while it runs
#   scripts/ranking-server.sh DATA_DIR restore FILE    fill a fresh data folder's database from FILE, stopped
#
# DATA_DIR/config.json holds the keys, the ports and the write limit; docs/RANKING-SERVER.md says
# what each setting does. When its databaseURI names another host, no PostgreSQL is started here.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "${root}/scripts/ranking-kit.sh"

usage() {
  echo "usage: $0 DATA_DIR [install | prune N | backup FILE | restore FILE]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
data="$(realpath -m "$1")"
command="${2:-start}"
case "${command}:$#" in
  start:1 | install:2 | prune:3 | backup:3 | restore:3) ;;
  *) usage ;;
esac
mkdir -p "${data}/logs"
kit="${data}/kit"
config="${data}/config.json"
export VOXTRENCH_RANKING_CONFIG="${config}"

if [ "${command}" = install ]; then
  install_kit "${kit}"
  echo "The kit is installed in ${kit}."
  exit 0
fi
if ! kit_current "${kit}"; then
  echo "The kit in ${kit} is missing or older than this tree's: run $0 ${data} install" >&2
  exit 1
fi
if [ "${command}" = prune ]; then
  [ -f "${config}" ] || { echo "${config} does not exist: start the server once first" >&2; exit 1; }
  exec node "${kit}/prune.js" "$3"
fi
node "${kit}/setup.js" "${config}" "$(free_port)" "$(free_port)"

# The database's address and account as the configuration gives them, one a line.
mapfile -t database < <(node -e '
  const uri = new URL(require(process.argv[1]).databaseURI);
  console.log([uri.hostname, uri.port || 5432, decodeURIComponent(uri.username),
               decodeURIComponent(uri.password), uri.pathname.slice(1)].join("\n"));' "${config}")
mapfile -t ports < <(node -e 'for (const port of require(process.argv[1]).ports) console.log(port);' "${config}")
if [ ${#database[@]} -ne 5 ] || [ ${#ports[@]} -eq 0 ]; then
  echo "${config} needs a databaseURI (postgres://USER:PASSWORD@HOST:PORT/DATABASE) and a list of ports" >&2
  exit 1
fi
pg_data="${data}/postgres"
local_database=false
if [ "${database[0]}" = 127.0.0.1 ] || [ "${database[0]}" = localhost ]; then local_database=true; fi
pg_bin="$(postgres_binaries "${pg_data}")"
if [ -z "${pg_bin}" ]; then echo "No PostgreSQL is installed: bash scripts/deps.sh test" >&2; exit 1; fi

export PGPASSWORD="${database[3]}"
database_client=(-h "${database[0]}" -p "${database[1]}" -U "${database[2]}" -d "${database[4]}")
if [ "${command}" = backup ]; then
  # pg_dump reads one snapshot: the players go on sending meanwhile.
  "${pg_bin}/pg_dump" "${database_client[@]}" --format=custom --file="$3"
  echo "The ranking's database is in $3."
  exit 0
fi
if [ "${command}" = restore ] && ! ${local_database}; then
  echo "Restore into the database at ${database[0]} with pg_restore; this restores only into this folder's own PostgreSQL" >&2
  exit 1
fi

supervisors=()
started_postgres=false
stop_all() {
  for pid in "${supervisors[@]}"; do kill "${pid}" 2>/dev/null || true; done
  for pid in "${supervisors[@]}"; do wait "${pid}" 2>/dev/null || true; done
  if ${started_postgres}; then
    as_postgres "${pg_bin}/pg_ctl" -D "${pg_data}" -m fast stop >/dev/null 2>&1 || true
  fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if ${local_database}; then
  # The cluster's superuser is the account that runs it, reached only over the socket in the
  # cluster's folder; over TCP only the kit's role may log in, with its password.
  superuser="$(as_postgres id -un)"
  if [ ! -f "${pg_data}/PG_VERSION" ]; then
    mkdir -p "${pg_data}"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "${pg_data}"; chmod 700 "${pg_data}"; fi
    if ! as_postgres test -w "${pg_data}"; then
      echo "The postgres account cannot write ${pg_data}: run as another user than root, or choose a data folder it can reach" >&2
      exit 1
    fi
    as_postgres "${pg_bin}/initdb" -D "${pg_data}" -U "${superuser}" --auth-local=peer --auth-host=scram-sha-256 \
      -E UTF8 >"${data}/logs/initdb.log" 2>&1 || { cat "${data}/logs/initdb.log"; exit 1; }
  elif [ "${command}" = restore ]; then
    echo "${pg_data} holds a cluster already: restore into a fresh data folder (with this config.json copied into it)" >&2
    exit 1
  fi
  if as_postgres "${pg_bin}/pg_ctl" -D "${pg_data}" status >/dev/null 2>&1; then
    echo "The PostgreSQL of ${pg_data} is running already: is another ranking-server.sh using ${data}?" >&2
    exit 1
  fi
  as_postgres "${pg_bin}/pg_ctl" -D "${pg_data}" -l "${pg_data}/postgres.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p ${database[1]} -k ${pg_data}" start >/dev/null \
    || { tail -n 20 "${pg_data}/postgres.log"; exit 1; }
  started_postgres=true
  prepare_database "${pg_bin}/psql" "${pg_data}" "${database[1]}" "${superuser}" "${config}"
fi

if [ "${command}" = restore ]; then
  # The objects become the kit's role's, whoever owned them where the backup was made.
  "${pg_bin}/pg_restore" "${database_client[@]}" --no-owner --no-privileges --exit-on-error "$3"
  echo "The ranking's database is restored from $3; start the server to serve it."
  exit 0
fi
unset PGPASSWORD

node "${kit}/balancer.js" "${config}" >"${data}/haproxy.cfg"
host="$(node -p 'require(process.argv[1]).host || "127.0.0.1"' "${config}")"
# Each process runs under a supervisor of its own, which starts it again when it ends and keeps its
# log's size bounded: one process's crash stops neither the others nor PostgreSQL.
for port in "${ports[@]}"; do
  log="${data}/logs/parse-server-${port}.log"
  node "${kit}/supervise.js" "${log}" node "${kit}/server.js" "${port}" &
  supervisors+=($!)
  await_parse "http://${host}:${port}/parse" "$!" "${log}"
  echo "Parse Server at http://${host}:${port}/parse"
done
echo "The balancer's configuration (haproxy): ${data}/haproxy.cfg"
echo "Running; Ctrl-C stops it."
wait
