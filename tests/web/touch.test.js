// A NORMAL game on the page cleared by touching the cube alone, as a phone held upright shows it:
// a tap on a cell brings the cursor there, a tap on the cursor's cell digs it, a drag across the
// stage turns the cube when the cell wanted hides behind others, and a long press flags. No cursor
// button and no DIG button is touched; the page says where each cell shows, and the dump where the
// mines are.
//   node --test tests/web/        (after scripts/build-web.sh)
"use strict";
const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const { Launch, Phone, StartGame } = require("./phone.js");

let session;
let phone;

before(async () => {
  session = await Launch();
  phone = new Phone(await session.context.newPage());
});

after(async () => {
  if (session) await session.close();
});

const Name = (cell) => cell.join("_");
const Index = (edge, [x, y, z]) => (x * edge + y) * edge + z;

function Cells(edge) {
  const cells = [];
  for (let x = 0; x < edge; ++x) for (let y = 0; y < edge; ++y) for (let z = 0; z < edge; ++z) cells.push([x, y, z]);
  return cells;
}

const Shown = () => phone.page.evaluate(() => window.voxtrench.cells());

async function TapCell(cell) {
  const [x, y] = (await Shown())[Name(cell)];
  await phone.page.touchscreen.tap(x, y);
}

// A finger's drag across the middle of the stage, `across` CSS pixels to the right.
async function DragAcross(across) {
  const touch = await phone.page.context().newCDPSession(phone.page);
  const box = await phone.page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height * 0.45 };
  });
  const at = (share) => [{ x: box.x + across * (share - 0.5), y: box.y }];
  await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (const share of [0.2, 0.4, 0.6, 0.8, 1]) {
    await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(share) });
  }
  await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await touch.detach();
}

// Brings the cursor to the cell by a tap, unless it is there already, then digs it with another.
async function TapToDig(cell) {
  const before = await phone.State();
  if (Name(before.cursor) !== Name(cell)) {
    await TapCell(cell);
    await phone.WaitFor((s) => Name(s.cursor) === Name(cell), `the cursor on ${Name(cell)}`, 5);
  }
  await TapCell(cell);
  return phone.WaitFor((s) => s.board.states !== before.board.states || s.scene !== before.scene, "the dig", 5);
}

test("a NORMAL game cleared by taps on the cells alone", async () => {
  await phone.Open(`${session.address}?seed=7`);
  await phone.WaitFor((s) => s.scene === "TITLE", "the title");
  await phone.WaitQuiet();
  await phone.Tap("FOLLOWING_LEVEL");
  await phone.WaitFor((s) => s.level === "NORMAL", "NORMAL");
  await phone.WaitQuiet();
  await StartGame(phone);

  // The first dig places the mines away from the cell dug, so any cell that shows will do.
  const shown = Object.keys(await Shown());
  assert.ok(shown.length >= 9, `at least a face of the cube shows (${shown.length} cells)`);
  const first = shown[0].split("_").map(Number);
  let state = await TapToDig(first);
  assert.equal(state.scene, "PLAYING_GAME", "a tap on the cursor's cell digs it");
  const edge = state.board.edge;
  const mines = state.board.mines;
  let turns = 0;
  let flagged = false;
  for (let step = 0; step < 4 * edge ** 3 && state.scene === "PLAYING_GAME"; ++step) {
    const visible = await Shown();
    if (!flagged) {
      // A long press on a mine that shows flags it: held until the flag is there, then let go.
      const mine = Cells(edge).find((c) => mines[Index(edge, c)] === "1" && Name(c) in visible);
      if (mine) {
        const touch = await phone.page.context().newCDPSession(phone.page);
        const [x, y] = visible[Name(mine)];
        await touch.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
        await phone.WaitFor((s) => s.board.states[Index(edge, mine)] === "F", "the long press's flag", 5);
        await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await touch.detach();
        flagged = true;
      }
    }
    const safe = Cells(edge).filter((c) => mines[Index(edge, c)] === "0" && state.board.states[Index(edge, c)] === "U");
    const target = safe.find((c) => Name(c) in visible);
    if (!target) {
      assert.ok(turns < 4, `a safe cell shows from some side (left: ${safe.map(Name)})`);
      const angle = state.angle;
      await DragAcross(200);
      // The drag to the right is the reverse quarter turn: a quarter back round the four angles.
      await phone.WaitFor((s) => s.angle === (angle + 3) % 4, "the drag's reverse turn", 5);
      state = await phone.WaitQuiet();
      ++turns;
      continue;
    }
    turns = 0;
    state = await TapToDig(target);
  }
  state = await phone.WaitFor((s) => s.scene === "CLEAR_SHOW_RANKING", "the ranking after the clear");
  assert.equal(state.results.winSum_Normal, 1, "the clear is counted");
  assert.ok(flagged, "a mine was flagged by a long press");
  assert.deepEqual(phone.errors, []);
});
