# Helpers of scripts/ranking-server.sh and scripts/with-parse-server.sh, sourced by both: the
# ranking server kit's files and packages in a folder of their own, and PostgreSQL from Debian.

kit_source="$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools/ranking-server" && pwd)"
pg_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"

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

free_port() {
  node -e "const s = require('net').createServer(); s.listen(0, '127.0.0.1', () => { console.log(s.address().port); s.close(); });"
}

# PostgreSQL refuses to run as root; the postgres account of Debian's package runs it then.
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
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
  echo "Parse Server at ${address} did not answer within a minute" >&2
  return 1
}
