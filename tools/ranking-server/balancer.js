// The haproxy configuration of the kit's balancer, made from the kit's configuration: it spreads
// the players over the Parse Server processes, takes out of the round any whose health check (a
// read through its database) fails, counts each address's writes across all processes, answers
// the lists out of a one-second cache and compresses what it sends.
//   node balancer.js CONFIG_FILE > haproxy.cfg
"use strict";

const fs = require("fs");

const kDefaultBind = ":443 ssl crt /etc/haproxy/ranking.pem";

// An address whose requests were refused more than this in the window is answered by the
// balancer alone until it stops: a game's requests are not refused, and a client that asks for
// what the kit refuses, as fast as it is answered, would otherwise cost the processes a refusal
// each time.
const kRefusals = { count: 20, seconds: 10 };

// servers: "host:port" of each process; bind: haproxy's bind arguments; writeLimit: the kit's.
function BalancerConfig({ bind, servers, writeLimit: { count, seconds } }) {
  const Answer = (error) => `content-type application/json string '${JSON.stringify({ code: 155, error })}'`;
  return [
    "global",
    "    maxconn 4096",
    "defaults",
    "    mode http",
    "    timeout connect 5s",
    "    timeout client 30s",
    "    timeout server 30s",
    "    timeout check 3s",
    "",
    "# The top-100 lists, a second at most: as fresh as a player can tell, and a crowd of players",
    "# asking for the same list costs the processes one answer a second.",
    "cache lists",
    "    total-max-size 64",
    "    max-object-size 1048576",
    "    max-age 1",
    "",
    "frontend ranking",
    `    bind ${bind}`,
    "    # Only the address haproxy itself adds is to be believed: the kit trusts this balancer's.",
    "    http-request del-header X-Forwarded-For",
    "    option forwardfor",
    "    # Writes an address may make across all processes, answered 429 with when to try again.",
    `    stick-table type ip size 1m expire ${seconds}s store http_req_rate(${seconds}s)`,
    "    http-request track-sc0 src if METH_POST",
    `    http-request return status 429 ${Answer("Too many writes from this address; try again later.")} ` +
      `hdr Retry-After ${seconds} if METH_POST { sc_http_req_rate(0) gt ${count} }`,
    "    # Requests of an address that the kit keeps refusing.",
    "    http-request track-sc1 src table refusals",
    `    http-request return status 429 ${Answer("Too many refused requests from this address; try again later.")} ` +
      `hdr Retry-After ${kRefusals.seconds} if { sc_http_err_rate(1) gt ${kRefusals.count} }`,
    "    default_backend parse",
    "",
    "backend refusals",
    `    stick-table type ip size 1m expire ${kRefusals.seconds}s store http_err_rate(${kRefusals.seconds}s)`,
    "",
    "backend parse",
    "    balance leastconn",
    "    option httpchk GET /parse/health",
    "    http-check expect status 200",
    "    default-server check inter 1s fall 2 rise 2",
    "    acl list path_reg ^/parse/classes/Ranking_[A-Za-z]+$",
    "    acl by_id query -m sub where=",
    "    acl master req.hdr(X-Parse-Master-Key) -m found",
    "    http-request cache-use lists if METH_GET list !by_id !master",
    "    http-response cache-store lists",
    "    compression algo gzip",
    "    compression type application/json",
    ...servers.map((server, i) => `    server parse${i} ${server}`),
    "",
  ].join("\n");
}

function Main() {
  const [file] = process.argv.slice(2);
  if (!file) throw new Error("usage: node balancer.js CONFIG_FILE");
  const config = JSON.parse(fs.readFileSync(file, "utf8"));
  const host = config.host || "127.0.0.1";
  process.stdout.write(BalancerConfig({
    bind: config.balancer?.bind ?? kDefaultBind,
    servers: config.ports.map((port) => `${host}:${port}`),
    writeLimit: config.writeLimit,
  }));
}

if (require.main === module) {
  try {
    Main();
  } catch (error) {
    console.error(error.message);
    process.exit(1);
  }
}

module.exports = { BalancerConfig, kRefusals };
