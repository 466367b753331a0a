#!/usr/bin/env bash
# Runs the online ranking's server: PostgreSQL from Debian and the kit's Parse Server processes
# (tools/ranking-server), their data, configuration and logs in a folder of the operator's choosing.
# The first run makes the configuration with keys of its own; every run prints the game's settings.
# It runs until stopped (Ctrl-C, or SIGTERM from a service manager), and then stops both.
#
#   scripts/ranking-server.sh DATA_DIR            start
#   scripts/ranking-server.sh DATA_DIR prune N    keep each board's best N objects, once
#
# DATA_DIR/config.json holds the keys, the ports and the write limit; docs/RANKING-SERVER.md says
# what each setting does. When its databaseURI names another host, no PostgreSQL is started here.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "${root}/scripts/ranking-kit.sh"

if [ $# -ne 1 ] && { [ $# -ne 3 ] || [ "$2" != prune ]; }; then
  echo "usage: $0 DATA_DIR [prune N]" >&2
  exit 2
fi
data="$(realpath -m "$1")"
mkdir -p "${data}/logs"
kit="${data}/kit"
config="${data}/config.json"
export VOXTRENCH_RANKING_CONFIG="${config}"
export PARSE_SERVER_LOGS_FOLDER="${data}/logs"

install_kit "${kit}"
if [ $# -eq 3 ]; then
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

pids=()
stop_all() {
  for pid in "${pids[@]}"; do kill "${pid}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "${pid}" 2>/dev/null || true; done
  if ${local_database} && [ -f "${pg_data}/postmaster.pid" ]; then
    as_postgres "${pg_bin}/pg_ctl" -D "${pg_data}" -m fast stop >/dev/null 2>&1 || true
  fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if ${local_database}; then
  if [ ! -f "${pg_data}/PG_VERSION" ]; then
    mkdir -p "${pg_data}"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "${pg_data}"; chmod 700 "${pg_data}"; fi
    if ! as_postgres test -w "${pg_data}"; then
      echo "The postgres account cannot write ${pg_data}: run as another user than root, or choose a data folder it can reach" >&2
      exit 1
    fi
    # The account's password in a file of the database's own, gone once the cluster holds it.
    password_file="${data}/postgres.password"
    (umask 077 && printf '%s\n' "${database[3]}" >"${password_file}")
    if [ "$(id -u)" -eq 0 ]; then chown postgres "${password_file}"; fi
    as_postgres "${pg_bin}/initdb" -D "${pg_data}" -U "${database[2]}" --pwfile="${password_file}" \
      -A scram-sha-256 -E UTF8 >"${data}/logs/initdb.log" 2>&1 || { rm -f "${password_file}"; cat "${data}/logs/initdb.log"; exit 1; }
    rm -f "${password_file}"
  fi
  if as_postgres "${pg_bin}/pg_ctl" -D "${pg_data}" status >/dev/null 2>&1; then
    local_database=false
    echo "The PostgreSQL of ${pg_data} is running already: is another ranking-server.sh using ${data}?" >&2
    exit 1
  fi
  as_postgres "${pg_bin}/pg_ctl" -D "${pg_data}" -l "${pg_data}/postgres.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p ${database[1]} -k ${pg_data}" start >/dev/null \
    || { tail -n 20 "${pg_data}/postgres.log"; exit 1; }
  export PGPASSWORD="${database[3]}"
  if [ -z "$("${pg_bin}/psql" -h 127.0.0.1 -p "${database[1]}" -U "${database[2]}" -d postgres -tAc \
      "SELECT 1 FROM pg_database WHERE datname = '${database[4]}'")" ]; then
    "${pg_bin}/createdb" -h 127.0.0.1 -p "${database[1]}" -U "${database[2]}" "${database[4]}"
  fi
  unset PGPASSWORD
fi

host="$(node -p 'require(process.argv[1]).host || "127.0.0.1"' "${config}")"
for port in "${ports[@]}"; do
  node "${kit}/server.js" "${port}" >>"${data}/logs/parse-server-${port}.log" 2>&1 &
  pids+=($!)
  await_parse "http://${host}:${port}/parse" "$!" "${data}/logs/parse-server-${port}.log"
  echo "Parse Server at http://${host}:${port}/parse"
done
echo "Running; Ctrl-C stops it."
# Any process that ends stops the others: a service manager then restarts the whole.
wait -n "${pids[@]}" || true
echo "A Parse Server process ended (its log is in ${data}/logs); stopping the others." >&2
exit 1
