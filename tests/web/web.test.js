// The web build end to end in Debian's headless chromium, as a phone held upright shows it: a
// loss and a clear played by taps, the ranking with a name typed on the phone's keyboard and a
// send to the board of this device, a game played on a laptop's keys, the statistics kept across
// a reload, and a start with the network off from what the service worker kept.
//   node --test tests/web/        (after scripts/build-web.sh)
"use strict";
const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const { Launch, Phone, StartGame, PlayToLoss, PlayToClear, BackToTitle } = require("./phone.js");

// A name with an accent, a script other than Latin and an emoji, as players type them.
const kName = "Zoë 夏 🎲";
// A flag is one character of two code points, which the page's own segmenter must keep together.
const kFlag = "🇯🇵";

let session;
let phone;

before(async () => {
  session = await Launch();
  phone = new Phone(await session.context.newPage());
});

after(async () => {
  if (session) await session.close();
});

test("the page starts and draws its first frame on a phone's screen", async () => {
  const firstFrame = await phone.Open(`${session.address}?seed=7`);
  assert.ok(firstFrame > 0, "the first frame is marked");
  const state = await phone.State();
  assert.equal(state.scene, "TITLE");
  const canvas = await phone.page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    return { buffer: [Module.canvas.width, Module.canvas.height], page: [box.width, box.height] };
  });
  // 60 percent of the screen's 1170 by 2532 device pixels, which the page stretches over them.
  assert.deepEqual(canvas.buffer, [702, 1519], "the canvas's buffer has the rendering resolution");
  assert.deepEqual(canvas.page, [390, 844], "the canvas covers the phone's screen");
});

test("a game played by taps to a loss", async () => {
  await StartGame(phone);
  // Whether the sound waited for this tap cannot be seen here: the driver's own calls into the
  // page count as gestures. That it plays once the player has touched the page can.
  assert.equal(await phone.page.evaluate(() => window.voxtrench.audioState()), "running", "the sound plays");
  const lost = await PlayToLoss(phone);
  assert.equal(lost.results.loseSum_Easy, 1, "the loss is counted");
  await BackToTitle(phone);
});

test("a game played to a clear, with a name typed into the ranking, sent, and the time shared", async () => {
  await StartGame(phone);
  const won = await PlayToClear(phone);
  assert.equal(won.results.winSum_Easy, 1, "the clear is counted");
  await phone.WaitFor((s) => s.ranking.sendInteractable, "the ranking to take a name");
  await phone.WaitQuiet();
  // The list's first row on this phone's screen, in CSS pixels; a clip in the wrong place leaves it blank.
  const firstRow = { x: 40, y: 385, width: 310, height: 40 };
  assert.ok((await phone.BrightPixels(firstRow)) > 50, "the empty board's row shows in the list");
  await phone.Tap("RANKING_NAME");
  const focused = await phone.page.evaluate(() => document.activeElement.id);
  assert.equal(focused, "name-input", "a tap on the field focuses the page's input, which brings up the keyboard");
  await phone.page.keyboard.type(kFlag.repeat(13));
  await phone.WaitFor((s) => s.ranking.name === kFlag.repeat(12), "twelve of thirteen flags, none cut", 5);
  assert.equal(await phone.page.inputValue("#name-input"), kFlag.repeat(12), "the page's input keeps what the game kept");
  await phone.page.fill("#name-input", "");
  await phone.WaitFor((s) => s.ranking.name === "", "the field emptied", 5);
  await phone.page.keyboard.type(kName);
  await phone.WaitFor((s) => s.ranking.name === kName, "the typed name in the field", 5);
  await phone.page.keyboard.press("Enter");
  await phone.Tap("RANKING_SEND");
  const sent = await phone.WaitFor((s) => s.ranking.rows.some((row) => row[1] === kName), "the name on the board");
  assert.equal(sent.ranking.rows.length, 1, "one score on this device's board");
  assert.ok((await phone.BrightPixels(firstRow)) > 50, "the sent score's row shows in the list");
  await phone.Tap("RANKING_CLOSE");
  await phone.WaitFor((s) => !s.rankingShown, "the ranking to close", 5);
  await phone.Tap("SHARE_SCORE");
  const shared = await phone.WaitFor((s) => s.shares.length > 0 && s.shares[0].outcome !== "pending", "the share");
  // Chromium on Linux has no share sheet: the text goes to the clipboard.
  assert.equal(shared.shares[0].outcome, "copied");
  assert.equal(await phone.page.evaluate(() => navigator.clipboard.readText()), shared.shares[0].text);
  await BackToTitle(phone);
});

test("a laptop's keys play as the desktop game's do", async () => {
  const key = async (name, predicate, what) => {
    await phone.page.keyboard.press(name);
    return phone.WaitFor(predicate, what, 5);
  };
  await phone.WaitFor((s) => s.scene === "TITLE", "the title");
  await phone.WaitQuiet();
  await key("ArrowRight", (s) => s.level === "NORMAL", "the next level by the right arrow");
  await phone.WaitQuiet();
  await key("ArrowLeft", (s) => s.level === "EASY", "the level before by the left arrow");
  await phone.WaitQuiet();
  await key("Enter", (s) => s.scene === "START_GAME", "a game started by Enter");
  await phone.WaitQuiet();
  await key("KeyW", (s) => s.cursor[1] === 1, "the cursor up by W");
  await key("Space", (s) => s.scene === "PLAYING_GAME", "a dig by Space");
  await key("KeyM", (s) => !s.bgmOn, "the sound off by M");
  await key("KeyM", (s) => s.bgmOn, "and on again");
  await phone.page.keyboard.press("Control+KeyR");
  await phone.page.waitForTimeout(400);
  assert.equal((await phone.State()).angle, 0, "a key held with Control is the browser's");
  await key("KeyR", (s) => s.angle !== 0, "a quarter turn by R");
  await phone.WaitQuiet();
  await phone.page.keyboard.press("Escape");
  const back = await phone.WaitFor((s) => s.scene === "TITLE", "the title by Escape");
  assert.equal(back.results.quitSum_Easy, 1, "the game left by Escape counts as abandoned");
});

test("a reload finds the statistics and the board kept in the page's storage", async () => {
  await phone.Reload();
  const state = await phone.WaitFor((s) => s.scene === "TITLE", "the title after the reload");
  assert.equal(state.results.loseSum_Easy, 1);
  assert.equal(state.results.winSum_Easy, 1);
  const board = await phone.page.evaluate(() =>
    Object.keys(localStorage).filter((key) => key.startsWith("voxtrench.board.")).map((key) => localStorage[key]));
  assert.ok(board.some((entry) => entry.includes(kName)), "the sent score is on the board of this device");
  assert.deepEqual(phone.errors, [], "no script error on the page");
});

test("with the network off, the page starts again from what the service worker kept", async () => {
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await phone.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 0 });
  await session.context.setOffline(true);
  try {
    const firstFrame = await phone.Reload();
    assert.ok(firstFrame > 0, "the first frame is drawn offline");
    const state = await phone.WaitFor((s) => s.scene === "TITLE", "the title offline");
    assert.equal(state.results.winSum_Easy, 1, "offline, the statistics are still there");
  } finally {
    await session.context.setOffline(false);
  }
});
