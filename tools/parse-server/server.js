// Starts one Parse Server for the ranking's integration tests, configured as production runs it:
// keys required, no class created by a client. Everything comes from the environment that
// scripts/with-parse-server.sh prepares; the port is the only argument, so that a test can start
// a second server on the same database and stop it when it likes.
'use strict';

const { ParseServer } = require('parse-server');

const port = Number(process.argv[2]);
const env = (name) => {
  const value = process.env[`VOXTRENCH_TEST_PARSE_${name}`];
  if (!value) throw new Error(`VOXTRENCH_TEST_PARSE_${name} is not set`);
  return value;
};

ParseServer.startApp({
  databaseURI: env('DATABASE'),
  appId: env('APPLICATION_ID'),
  masterKey: env('MASTER_KEY'),
  restAPIKey: env('REST_KEY'),
  javascriptKey: env('JAVASCRIPT_KEY'),
  masterKeyIps: ['127.0.0.1', '::1'],
  serverURL: `http://127.0.0.1:${port}/parse`,
  mountPath: '/parse',
  port,
  host: '127.0.0.1',
  allowClientClassCreation: false,
  // A save repeated with the same X-Parse-Request-Id, after its answer was lost, stores nothing.
  idempotencyOptions: { paths: ['classes/Ranking_.*'], ttl: 300 },
  logLevel: 'error',
}).catch((error) => {
  console.error(error);
  process.exit(1);
});
