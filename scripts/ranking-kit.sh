# Helpers of scripts/ranking-server.sh and scripts/with-parse-server.sh, sourced by both: the
# ranking server kit's files and packages in a folder of their own, and PostgreSQL from Debian.

kit_source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools/ranking-server" && pwd)"

# The kit's scripts, and its packages at the versions of the lock file, installed again only when
# the lock file changes.
install_kit() {
  local kit="$1"
  mkdir -p "${kit}"
  cp "${kit_source}"/*.js "${kit}/"
  if ! cmp -s "${kit_source}/package-lock.json" "${kit}/package-lock.json" || [ ! -d "${kit}/node_modules" ]; then
    cp "${kit_source}/package.json" "${kit_source}/package-lock.json" "${kit}/"
    (cd "${kit}" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# Whether the kit in the folder is the one of this tree, scripts and packages alike.
kit_current() {
  local kit="$1" file
  [ -d "${kit}/node_modules" ] || return 1
  for file in "${kit_source}"/*.js "${kit_source}/package-lock.json"; do
    cmp -s "${file}" "${kit}/$(basename "${file}")" || return 1
  done
}

# The binaries of the PostgreSQL major version that made the cluster in the folder given, or of
# the newest installed when there is no cluster yet: another major cannot read the cluster's files.
postgres_binaries() {
  local cluster="$1" version
  if [ -f "${cluster}/PG_VERSION" ]; then
    version="$(cat "${cluster}/PG_VERSION")"
    if [ ! -x "/usr/lib/postgresql/${version}/bin/postgres" ]; then
      echo "PostgreSQL ${version} made ${cluster}, and its binaries are not installed: install Debian's postgresql-${version}, or move the cluster to a newer major with pg_upgrade" >&2
      return 1
    fi
    echo "/usr/lib/postgresql/${version}/bin"
  else
    ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1
  fi
}

free_port() {
  node -e "const s = require('net').createServer(); s.listen(0, '127.0.0.1', () => { console.log(s.address().port); s.close(); });"
}

# PostgreSQL refuses to run as root; the postgres account of Debian's package runs it then.
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# Makes, or makes sure of, the database's own role and the database it owns, as the configuration
# names them: no superuser, no other rights, and a statement timeout, so that no query of Parse
# Server's holds a connection for long. Runs the SQL as the cluster's superuser, over the socket.
#   prepare_database PSQL SOCKET_DIR PORT SUPERUSER CONFIG_FILE
prepare_database() {
  local psql="$1" socket="$2" port="$3" superuser="$4" config="$5"
  node "${kit_source}/roles.js" "${config}" \
    | as_postgres "${psql}" -X -q -v ON_ERROR_STOP=1 -h "${socket}" -p "${port}" -U "${superuser}" -d postgres >/dev/null
}

# Waits until the Parse Server at the address answers its health check, or its process ends.
await_parse() {
  local address="$1" pid="$2" log="$3"
  for _ in $(seq 1 300); do
    if node -e "fetch(process.argv[1]).then(r => process.exit(r.ok ? 0 : 1), () => process.exit(1))" "${address}/health"; then
      return 0
    fi
    if ! kill -0 "${pid}" 2>/dev/null; then
      echo "Parse Server at ${address} stopped:" >&2
      tail -n 20 "${log}" >&2
      return 1
    fi
    sleep 0.2
  done
  echo "Parse Server at ${address} did not answer within a minute:" >&2
  tail -n 20 "${log}" >&2
  return 1
}
