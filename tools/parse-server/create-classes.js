// Creates each board's class with the master key: the fields the game writes, and permissions
// that let a player find and create objects but never change or delete anyone's.
'use strict';

const [address, ...classNames] = process.argv.slice(2);

const everyone = { '*': true };
const nobody = {};

async function create(className) {
  const answer = await fetch(`${address}/schemas/${className}`, {
    method: 'POST',
    headers: {
      'X-Parse-Application-Id': process.env.VOXTRENCH_TEST_PARSE_APPLICATION_ID,
      'X-Parse-Master-Key': process.env.VOXTRENCH_TEST_PARSE_MASTER_KEY,
      'Content-Type': 'application/json',
    },
    body: JSON.stringify({
      className,
      fields: { name: { type: 'String' }, score: { type: 'Number' } },
      classLevelPermissions: {
        find: everyone, get: everyone, count: everyone, create: everyone,
        update: nobody, delete: nobody, addField: nobody, protectedFields: { '*': [] },
      },
    }),
  });
  if (!answer.ok) throw new Error(`${className}: ${answer.status} ${await answer.text()}`);
}

(async () => {
  for (const className of classNames) await create(className);
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
