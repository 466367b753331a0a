// Reads one object of a board with the official JavaScript SDK and prints its name and score as
// JSON, so that a test can compare an independent client's view with what the game wrote.
'use strict';

const Parse = require('parse/node');

const [address, className, objectId] = process.argv.slice(2);
Parse.initialize(process.env.VOXTRENCH_TEST_PARSE_APPLICATION_ID, process.env.VOXTRENCH_TEST_PARSE_JAVASCRIPT_KEY);
Parse.serverURL = address;

new Parse.Query(className)
  .get(objectId)
  .then((object) => {
    console.log(JSON.stringify({ name: object.get('name'), score: object.get('score') }));
  })
  .catch((error) => {
    console.error(`${className}/${objectId}: ${error.message}`);
    process.exit(1);
  });
