// What a screen reader finds on the page at every screen, read from Chromium's accessibility tree:
// the game's canvas with the focus, one live region that tells each of the player's actions once and
// the running clock never, each panel's words while it is open, buttons by the names a player gives
// them, and the page declaring the game's language.
//   node --test tests/web/        (after scripts/build-web.sh)
"use strict";
const assert = require("node:assert/strict");
const { after, before, describe, test } = require("node:test");
const { Launch, Phone, StartGame, PlayToLoss, PlayToClear, BackToTitle } = require("./phone.js");

// Every change of the live region's words, noted by the page as it happens.
function NoteLiveRegion() {
  window.voxtrenchTold = [];
  addEventListener("DOMContentLoaded", () => {
    const region = document.getElementById("announcer");
    new MutationObserver(() => window.voxtrenchTold.push(region.textContent))
      .observe(region, { childList: true, characterData: true, subtree: true });
  });
}

// The accessibility tree as a screen reader gets it: every node not ignored, with its role, name
// and whether it has the focus.
async function Tree(phone) {
  const { nodes } = await phone.devtools.send("Accessibility.getFullAXTree");
  return nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value,
    name: node.name?.value ?? "",
    focused: (node.properties || []).some((p) => p.name === "focused" && p.value.value),
    live: (node.properties || []).find((p) => p.name === "live")?.value.value,
  }));
}

const Texts = async (phone) => (await Tree(phone)).filter((n) => n.role === "StaticText").map((n) => n.name);
const Told = (phone) => phone.page.evaluate(() => window.voxtrenchTold.slice());
const PanelLines = (phone) =>
  phone.page.evaluate(() => [...document.querySelectorAll("#panel p")].map((p) => p.textContent));

async function OpenPhone(session) {
  const page = await session.context.newPage();
  await page.addInitScript(NoteLiveRegion);
  const phone = new Phone(page);
  phone.devtools = await session.context.newCDPSession(page);
  await phone.Open(`${session.address}?seed=7`);
  return phone;
}

// Tab until the live region says the focus is on a button whose name matches.
async function TabTo(phone, pattern) {
  const heard = [];
  for (let tab = 0; tab < 30; ++tab) {
    await phone.page.keyboard.press("Tab");
    await phone.page.waitForTimeout(60);
    const told = await Told(phone);
    const focus = /(?:Focus|フォーカス): (.*)\.$/.exec(told[told.length - 1] ?? "")?.[1];
    if (focus !== undefined) heard.push(focus);
    if (focus !== undefined && pattern.test(focus)) return heard;
  }
  throw new Error(`Tab never reached ${pattern}; heard: ${heard.join(" | ")}`);
}

describe("in English", () => {
  let session;
  let phone;

  before(async () => {
    session = await Launch();
    phone = await OpenPhone(session);
  });

  after(async () => {
    if (session) await session.close();
  });

  test("the title: the canvas named and focused, one live region, English declared, zoom allowed", async () => {
    await phone.WaitFor((s) => s.scene === "TITLE", "the title");
    const tree = await Tree(phone);
    const canvas = tree.find((node) => node.role === "application");
    assert.match(canvas.name, /^Voxtrench, a mine-finding puzzle/);
    assert.equal(canvas.focused, true, "the canvas has the keyboard's focus");
    assert.equal(tree.filter((node) => node.live).length, 1, "one live region");
    assert.equal(tree.find((node) => node.live).live, "polite");
    const page = await phone.page.evaluate(() => ({
      lang: document.documentElement.lang,
      viewport: document.querySelector('meta[name="viewport"]').content,
    }));
    assert.equal(page.lang, "en");
    assert.doesNotMatch(page.viewport, /user-scalable=no|maximum-scale/);
  });

  test("over a lost game the live region tells each action once and the clock never", async () => {
    await StartGame(phone);
    const before = (await Told(phone)).length;
    const state = await PlayToLoss(phone);
    const during = (await Told(phone)).slice(before);
    // The loss's words stay for seconds while the clock on screen counts on.
    const time = state.ui?.TimeText;
    await phone.page.waitForTimeout(3000);
    const told = (await Told(phone)).slice(before);
    assert.deepEqual(told, during, "nothing told while the result stays on screen");
    const ends = told.filter((text) => text.startsWith("Game over."));
    assert.equal(ends.length, 1, `the loss told once: ${told.join(" | ")}`);
    assert.match(ends[0], /^Game over\. Time \d\d:\d\d:\d\d\d\.$/);
    if (time) assert.equal(ends[0], `Game over. Time ${time}.`);
    assert.equal(new Set(told).size, told.length, `each action told once: ${told.join(" | ")}`);
    assert.ok(told.some((text) => /: dug, /.test(text)), "the dig's result told");
    await BackToTitle(phone);
  });

  test("icon buttons are named as a player says them", async () => {
    await phone.WaitFor((s) => s.scene === "TITLE", "the title");
    await phone.WaitQuiet();
    const heard = await TabTo(phone, /^music on or off$/);
    for (const name of heard) assert.doesNotMatch(name, /_|^bgm$|^background$/, `a button called "${name}"`);
    await phone.page.keyboard.press("Escape");
  });

  for (const [button, panel, words] of [["SHOW_RULE", "the rules", /mine/i], ["GAME_RECORD", "the records", /EASY/],
                                        ["INFORMATION", "the information", /./]]) {
    test(`${panel} are read as text while open, and go when closed`, async () => {
      await phone.WaitQuiet();
      await phone.Tap(button);
      await phone.page.waitForFunction(() => !document.getElementById("panel").hidden);
      await phone.WaitQuiet();
      const lines = await PanelLines(phone);
      try {
        assert.ok(lines.some((line) => words.test(line)), `${panel}' words: ${lines.join(" | ")}`);
        const texts = await Texts(phone);
        for (const line of lines) assert.ok(texts.includes(line), `"${line}" is in the accessibility tree`);
      } finally {
        await phone.page.keyboard.press("Escape");
        await phone.page.waitForFunction(() => document.getElementById("panel").hidden);
      }
      assert.deepEqual(await PanelLines(phone), []);
      const left = await Texts(phone);
      assert.ok(!lines.some((line) => line.length > 12 && left.includes(line)), `${panel} left the tree`);
    });
  }

  test("a clear: the result and its time told once, and the ranking list read as text", async () => {
    await StartGame(phone);
    const before = (await Told(phone)).length;
    const state = await PlayToClear(phone);
    const { ranking } = await phone.WaitFor((s) => s.ranking.rows.length > 0 || !/^(|LOADING.*)$/.test(s.ranking.message),
                                            "the ranking's list");
    await phone.page.waitForTimeout(500);
    const told = (await Told(phone)).slice(before);
    assert.equal(told.filter((text) => text.startsWith("Cleared EASY.")).length, 1, told.join(" | "));
    const lines = await PanelLines(phone);
    for (const words of [state.ranking.caption, ...ranking.rows.flat(), ranking.message].filter(Boolean))
      assert.ok(lines.includes(words), `"${words}" in ${lines.join(" | ")}`);
    const texts = await Texts(phone);
    for (const line of lines) assert.ok(texts.includes(line), `"${line}" is in the accessibility tree`);
    assert.deepEqual(phone.errors, [], "no script error on the page");
  });
});

describe("in Japanese", () => {
  let session;
  let phone;

  before(async () => {
    session = await Launch(undefined, undefined, { locale: "ja-JP" });
    phone = await OpenPhone(session);
  });

  after(async () => {
    if (session) await session.close();
  });

  test("the page declares Japanese and names the canvas and the buttons in it", async () => {
    await phone.WaitFor((s) => s.scene === "TITLE", "the title");
    await phone.WaitQuiet();
    assert.equal(await phone.page.evaluate(() => document.documentElement.lang), "ja");
    const canvas = (await Tree(phone)).find((node) => node.role === "application");
    assert.match(canvas.name, /^Voxtrench、/);
    await TabTo(phone, /^音楽のオンとオフ$/);
  });
});
