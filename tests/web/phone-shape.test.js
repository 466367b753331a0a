// The page on the narrowest phones the game is made for and on a phone held sideways: every button
// a fingertip wide and high, the request to turn the phone upright, and the buzz of a dig, a flag,
// a turn and a loss.
//   node --test tests/web/        (after scripts/build-web.sh)
"use strict";
const assert = require("node:assert/strict");
const { after, before, test } = require("node:test");
const { Launch, Phone, StartGame, PlayToLoss } = require("./phone.js");

// What a fingertip needs, in CSS pixels.
const kFingertip = 44;
const kNarrowPhone = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const kSideways = { viewport: { width: 740, height: 360 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let session;

before(async () => {
  session = await Launch();
});

after(async () => {
  if (session) await session.close();
});

async function Open(shape) {
  const context = await session.browser.newContext(shape);
  const page = await context.newPage();
  // The page's buzzes, as the browser is asked for them.
  await page.addInitScript(() => {
    window.buzzes = [];
    navigator.vibrate = (pattern) => {
      window.buzzes.push(pattern);
      return true;
    };
  });
  const phone = new Phone(page);
  await phone.Open(`${session.address}?seed=7`);
  return { context, phone };
}

async function ThinButtons(phone) {
  const boxes = await phone.page.evaluate(() => window.voxtrench.buttonBoxes());
  assert.ok(Object.keys(boxes).length > 3, `buttons on screen: ${Object.keys(boxes)}`);
  return Object.entries(boxes)
    .filter(([name]) => name !== "BACKGROUND")
    .filter(([, [left, top, right, bottom]]) => right - left < kFingertip || bottom - top < kFingertip)
    .map(([name, box]) => `${name} ${box.map((v) => v.toFixed(1))}`);
}

test("on a phone 360 CSS pixels wide every button of the title and of play is a fingertip each way", async () => {
  const { context, phone } = await Open(kNarrowPhone);
  try {
    await phone.WaitFor((s) => s.scene === "TITLE", "the title");
    await phone.WaitQuiet();
    assert.deepEqual(await ThinButtons(phone), [], "the title's buttons");
    await StartGame(phone);
    assert.deepEqual(await ThinButtons(phone), [], "the play screen's buttons");
    assert.equal(await phone.page.isVisible("#upright"), false, "no request to turn an upright phone");
  } finally {
    await context.close();
  }
});

test("a phone held sideways is asked to turn upright instead of showing a thin pillar", async () => {
  const { context, phone } = await Open(kSideways);
  try {
    assert.equal(await phone.page.isVisible("#upright"), true);
    assert.equal((await phone.page.textContent("#upright")).trim(), "turn your phone upright");
    await phone.page.setViewportSize(kNarrowPhone.viewport);
    assert.equal(await phone.page.isVisible("#upright"), false, "gone once the phone stands upright");
  } finally {
    await context.close();
  }
});

test("a dig, a turn, a flag and a loss buzz the phone briefly", async () => {
  const { context, phone } = await Open(kNarrowPhone);
  const buzzes = () => phone.page.evaluate(() => window.buzzes.splice(0));
  try {
    await StartGame(phone);
    await buzzes();
    await phone.Tap("ROTATE");
    await phone.WaitQuiet();
    assert.deepEqual(await buzzes(), [15], "a turn");
    await phone.Tap("FLAG");
    assert.deepEqual(await buzzes(), [30], "a flag");
    await phone.Tap("FLAG");
    await buzzes();
    await phone.Tap("ROTATE_REVERSE");
    await phone.WaitQuiet();
    await buzzes();
    await PlayToLoss(phone);
    const felt = await buzzes();
    assert.equal(felt[0], 15, "the first dig");
    assert.equal(felt[felt.length - 1], 200, "the loss, longest of all");
    assert.ok(felt.every((ms) => ms <= 200), `brief: ${felt}`);
  } finally {
    await context.close();
  }
});
