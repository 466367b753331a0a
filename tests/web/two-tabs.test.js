// Two tabs of the page in one browser, as a player with the game open twice has them: both read
// the statistics before either saves, one loses a game and the other wins one. The page's storage
// keeps both, each tab saves what the other saved with its own, and a tab shows the other's game
// as soon as that one is saved.
//   node --test tests/web/        (after scripts/build-web.sh)
"use strict";
const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const { Launch, Phone, StartGame, PlayToLoss, PlayToClear, BackToTitle } = require("./phone.js");

let session;
let loser;
let winner;

before(async () => {
  session = await Launch();
  loser = new Phone(await session.context.newPage());
  winner = new Phone(await session.context.newPage());
});

after(async () => {
  if (session) await session.close();
});

function StoredStatistics(phone) {
  return phone.page.evaluate(() => ({
    wins: localStorage.getItem("voxtrench.preferences.WinSum_Easy"),
    losses: localStorage.getItem("voxtrench.preferences.LoseSum_Easy"),
  }));
}

test("two tabs that both read the statistics before either saved keep both games", async () => {
  await loser.Open(`${session.address}?seed=7`);
  await winner.Open(`${session.address}?seed=8`);
  for (const phone of [loser, winner]) {
    const state = await phone.WaitFor((s) => s.scene === "TITLE", "the title");
    assert.equal(state.results.winSum_Easy + state.results.loseSum_Easy, 0, "nothing saved yet");
  }

  await StartGame(loser);
  const lost = await PlayToLoss(loser);
  assert.equal(lost.results.loseSum_Easy, 1);
  const told = await winner.WaitFor((s) => s.results.loseSum_Easy === 1, "the other tab's loss shown here", 5);
  assert.equal(told.results.winSum_Easy, 0);

  await StartGame(winner);
  const won = await PlayToClear(winner);
  assert.equal(won.results.winSum_Easy, 1, "the win is counted");
  assert.equal(won.results.loseSum_Easy, 1, "the other tab's loss is kept");
  await loser.WaitFor((s) => s.results.winSum_Easy === 1, "the other tab's win shown here", 5);
  assert.deepEqual(await StoredStatistics(loser), { wins: "i:1", losses: "i:1" });
  assert.deepEqual([...loser.errors, ...winner.errors], [], "no script error on either page");
});

test("a tab that missed the other's save still adds to it when it saves", async () => {
  await BackToTitle(loser);
  // Written by the tab itself, the entry changes without a storage event there, as when an event
  // never came.
  await loser.page.evaluate(() => localStorage.setItem("voxtrench.preferences.LoseSum_Easy", "i:5"));
  assert.equal((await loser.State()).results.loseSum_Easy, 1, "not heard of");
  await StartGame(loser);
  const lostAgain = await PlayToLoss(loser);
  assert.equal(lostAgain.results.loseSum_Easy, 6, "added to what the storage held");
  assert.deepEqual(await StoredStatistics(winner), { wins: "i:1", losses: "i:6" });
});
