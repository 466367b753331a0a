// The page for a player who cannot see it or holds no pointer: a live region that says the
// screen, the cursor's cell, the flags left and the result in words, and Tab, Shift+Tab and Enter
// that reach every button, the ranking's name field and SEND included.
//   node --test tests/web/        (after scripts/build-web.sh)
"use strict";
const assert = require("node:assert/strict");
const path = require("path");
const { after, before, test } = require("node:test");
const { Launch, Phone } = require("./phone.js");

let session;
let phone;

before(async () => {
  session = await Launch();
  phone = new Phone(await session.context.newPage());
  await phone.Open(`${session.address}?seed=7`);
});

after(async () => {
  if (session) await session.close();
});

function Spoken() {
  return phone.page.evaluate(() => document.getElementById("announcer").textContent);
}

async function WaitToHear(pattern, what, seconds = 5) {
  const deadline = Date.now() + seconds * 1000;
  let heard;
  while (Date.now() < deadline) {
    heard = await Spoken();
    if (pattern.test(heard)) return heard;
    await phone.page.waitForTimeout(30);
  }
  throw new Error(`never heard ${what}; last heard: "${heard}"`);
}

// The cursor walked by the keys of an unturned cube: D and A along x, W and S along y, E and Q along z.
async function WalkTo(target) {
  const keys = [["KeyD", "KeyA"], ["KeyW", "KeyS"], ["KeyE", "KeyQ"]];
  for (let step = 0; step < 30; ++step) {
    const cursor = (await phone.State()).cursor;
    const axis = [0, 1, 2].find((a) => cursor[a] !== target[a]);
    if (axis === undefined) return;
    await phone.page.keyboard.press(keys[axis][cursor[axis] < target[axis] ? 0 : 1]);
    await phone.WaitFor((s) => s.cursor[axis] !== cursor[axis], "the cursor to move", 5);
  }
  throw new Error(`the cursor never reached ${target}`);
}

function Board(state) {
  const { edge, mines, states } = state.board;
  const index = ([x, y, z]) => (x * edge + y) * edge + z;
  const cells = [];
  for (let x = 0; x < edge; ++x) for (let y = 0; y < edge; ++y) for (let z = 0; z < edge; ++z) cells.push([x, y, z]);
  const mine = (cell) => mines[index(cell)] === "1";
  const around = ([x, y, z]) =>
    [[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0], [0, 0, 1], [0, 0, -1]]
      .map(([dx, dy, dz]) => [x + dx, y + dy, z + dz])
      .filter((c) => c.every((v) => v >= 0 && v < edge) && mine(c)).length;
  return { cells, mine, around, state: (cell) => states[index(cell)] };
}

function Said(count) {
  return count === 0 ? "no mines around" : count === 1 ? "1 mine around" : `${count} mines around`;
}

test("the page names its canvas and speaks through a polite live region", async () => {
  const names = await phone.page.evaluate(() => ({
    role: Module.canvas.getAttribute("role"),
    label: Module.canvas.getAttribute("aria-label"),
    live: document.getElementById("announcer").getAttribute("aria-live"),
  }));
  assert.equal(names.role, "application");
  assert.match(names.label, /^Voxtrench/);
  assert.equal(names.live, "polite");
  await WaitToHear(/^Title screen, level EASY\.$/, "the title");
});

test("the live region follows moves, a dig, a flag and the clear, all played on the keys", async () => {
  await phone.WaitQuiet();
  await phone.page.keyboard.press("Enter");
  await phone.WaitFor((s) => s.scene === "START_GAME", "the game started by Enter");
  await WaitToHear(/^Stage EASY\. x 0, y 0, z 0: undug\. Flags left: 3\.$/, "the fresh stage");
  await phone.WaitQuiet();

  await phone.page.keyboard.press("KeyW");
  await WaitToHear(/^Stage EASY\. x 0, y 1, z 0: undug\./, "the move along y, before the first dig");
  await phone.page.keyboard.press("KeyD");
  await WaitToHear(/ x 1, y 1, z 0: undug\./, "the move along x");

  await phone.page.keyboard.press("Space");
  let board = Board(await phone.WaitFor((s) => s.scene !== "START_GAME" && s.board.mines, "the first dig"));
  await WaitToHear(new RegExp(`^x 1, y 1, z 0: dug, ${Said(board.around([1, 1, 0]))}\\. Flags left: 3\\.$`),
                   "the dug cell and its mines");

  const mine = board.cells.find((cell) => board.mine(cell));
  await WalkTo(mine);
  await phone.page.keyboard.press("KeyF");
  await WaitToHear(new RegExp(`^x ${mine[0]}, y ${mine[1]}, z ${mine[2]}: flagged\\. Flags left: 2\\.$`), "the flag");

  for (let dig = 0; dig < 8; ++dig) {
    const state = await phone.State();
    if (state.scene !== "PLAYING_GAME") break;
    board = Board(state);
    const safe = board.cells.find((cell) => !board.mine(cell) && board.state(cell) === "U");
    if (!safe) break;
    await WalkTo(safe);
    await phone.page.keyboard.press("Space");
    await phone.WaitFor((s) => s.board.states !== state.board.states || s.scene !== "PLAYING_GAME", "the dig", 5);
  }
  await WaitToHear(/^Cleared EASY\. Time \d\d:\d\d:\d\d\d\.$/, "the result and the time", 2);
});

test("Tab alone reaches the ranking's name field and SEND, and Enter sends", async () => {
  await phone.WaitFor((s) => s.ranking.open && s.ranking.sendInteractable, "the ranking to take a name");
  await phone.WaitQuiet();
  await WaitToHear(/^Ranking open\.$/, "the ranking");
  for (let tab = 0; tab < 12 && !/Focus: [^.]* field\./.test(await Spoken()); ++tab) {
    await phone.page.keyboard.press("Tab");
    await phone.page.waitForTimeout(60);
  }
  await WaitToHear(/^Ranking open\. Focus: ENTER YOUR NAME field\.$/, "the focus on the name field");
  assert.equal(await phone.page.evaluate(() => document.activeElement.id), "name-input",
               "the page's input takes the typing with the game's focus");
  await phone.page.keyboard.type("Ada");
  await phone.WaitFor((s) => s.ranking.name === "Ada", "the typed name", 5);

  await phone.page.keyboard.press("Tab");
  await WaitToHear(/^Ranking open\. Focus: SEND\.$/, "the focus on SEND, right after the field");
  assert.notEqual(await phone.page.evaluate(() => document.activeElement.id), "name-input", "the input let go");
  await phone.page.waitForTimeout(200);
  await phone.Shot(path.join(__dirname, "../../build/web/focus-on-send.png"));
  await phone.page.keyboard.press("Shift+Tab");
  await WaitToHear(/Focus: ENTER YOUR NAME field\./, "Shift+Tab back to the field");
  await phone.page.keyboard.press("Tab");
  await WaitToHear(/Focus: SEND\./, "and on to SEND again");
  await phone.page.keyboard.press("Enter");
  const sent = await phone.WaitFor((s) => s.ranking.rows.some((row) => row[1] === "Ada"), "the name on the board");
  assert.equal(sent.ranking.sendInteractable, false, "Enter sent the score once");

  await phone.page.keyboard.press("Escape");
  await phone.WaitFor((s) => !s.rankingShown, "the ranking closed by Escape", 5);
  await WaitToHear(/^Cleared EASY\. Time /, "the result again under the closed ranking");
  assert.deepEqual(phone.errors, [], "no script error on the page");
});
