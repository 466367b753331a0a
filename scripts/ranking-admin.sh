#!/usr/bin/env bash
# The ranking server's operator tool on a data folder of scripts/ranking-server.sh: the fastest
# rows of a board, deleting a row, and banning a name from every board.
#
#   scripts/ranking-admin.sh DATA_DIR fastest BOARD [N]
#   scripts/ranking-admin.sh DATA_DIR delete BOARD OBJECT_ID
#   scripts/ranking-admin.sh DATA_DIR ban NAME | unban NAME | bans
#
# It talks to the folder's database, which must be running; docs/RANKING-SERVER.md says more.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ $# -lt 2 ]; then
  echo "usage: $0 DATA_DIR fastest BOARD [N] | delete BOARD OBJECT_ID | ban NAME | unban NAME | bans" >&2
  exit 2
fi
data="$(realpath -m "$1")"
shift
config="${data}/config.json"
# The packages of the kit that the server installed in the folder; nothing is installed here.
modules="${data}/kit/node_modules"
if [ ! -f "${config}" ] || [ ! -d "${modules}" ]; then
  echo "${data} holds no ranking server: install and start scripts/ranking-server.sh on it once first" >&2
  exit 1
fi
VOXTRENCH_RANKING_CONFIG="${config}" NODE_PATH="${modules}" exec node "${root}/tools/ranking-server/admin.js" "$@"
