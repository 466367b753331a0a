// The page in Debian's chromium as a phone shows it, for the web test, the screenshots and the
// benchmark: a local server for the build, an upright phone's viewport with touch, and taps on
// the game's buttons where the page says they are.
"use strict";
const path = require("path");
const { chromium } = require("playwright-core");
const { Serve } = require("../../scripts/serve-web.js");

const kPage = path.join(__dirname, "../../build/web/page");
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Chromium without a GPU draws WebGL in software; sound waits for a gesture, as on phones.
const kChromiumArguments = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                            "--autoplay-policy=user-gesture-required"];

// The page from `folder`: the build's, or a copy a test has set up, served with the answers'
// `cacheControl` if given, in a browser with the phone's and `options`' settings (a locale).
async function Launch(folder = kPage, cacheControl = undefined, options = {}) {
  const server = await Serve(folder, 0, cacheControl);
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: kChromiumArguments });
  const address = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext({ ...kPhone, ...options });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: address });
  const close = async () => {
    await browser.close();
    server.close();
  };
  return { server, browser, context, address, close };
}

class Phone {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(error.message));
  }

  // Loads the page and waits for its first frame; the milliseconds from navigation to it.
  async Open(address) {
    await this.page.goto(address);
    return this.page.evaluate(() => window.voxtrench.ready);
  }

  async Reload() {
    await this.page.reload();
    return this.page.evaluate(() => window.voxtrench.ready);
  }

  State() {
    return this.page.evaluate(() => window.voxtrench.dump());
  }

  async WaitFor(predicate, what, seconds = 10) {
    const deadline = Date.now() + seconds * 1000;
    let state;
    while (Date.now() < deadline) {
      state = await this.State();
      if (predicate(state)) return state;
      await this.page.waitForTimeout(50);
    }
    throw new Error(`gave up waiting for ${what}; last state: ${JSON.stringify(state).slice(0, 400)}`);
  }

  // Until no sequence runs: no flag of the animation holder is set.
  WaitQuiet(seconds = 15) {
    return this.WaitFor((s) => !Object.values(s.animating).some(Boolean), "the animations to end", seconds);
  }

  async Tap(name) {
    const deadline = Date.now() + 10000;
    let buttons = {};
    while (!(name in buttons)) {
      if (Date.now() > deadline) throw new Error(`the button ${name} never showed; shown: ${Object.keys(buttons)}`);
      buttons = await this.page.evaluate(() => window.voxtrench.buttons());
      if (!(name in buttons)) await this.page.waitForTimeout(50);
    }
    const [x, y] = buttons[name];
    await this.page.touchscreen.tap(x, y);
    await this.page.waitForTimeout(120);
  }

  // How many pixels of a part of the page, in CSS pixels, are near white, as text on a dark panel is.
  async BrightPixels(clip) {
    const picture = (await this.page.screenshot({ clip, scale: "css" })).toString("base64");
    return this.page.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement("canvas");
      [canvas.width, canvas.height] = [image.width, image.height];
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let bright = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (Math.min(pixels[i], pixels[i + 1], pixels[i + 2]) > 180) ++bright;
      }
      return bright;
    }, picture);
  }

  async Shot(file) {
    await this.page.screenshot({ path: file });
  }
}

// Play ------------------------------------------------------------------------------------------

function CellIndex(edge, [x, y, z]) {
  return (x * edge + y) * edge + z;
}

function Cells(edge) {
  const cells = [];
  for (let x = 0; x < edge; ++x) for (let y = 0; y < edge; ++y) for (let z = 0; z < edge; ++z) cells.push([x, y, z]);
  return cells;
}

async function MoveCursor(phone, target) {
  for (let step = 0; step < 30; ++step) {
    const cursor = (await phone.State()).cursor;
    const axis = [0, 1, 2].find((a) => cursor[a] !== target[a]);
    if (axis === undefined) return;
    await phone.Tap((cursor[axis] < target[axis] ? "UP_" : "DOWN_") + "XYZ"[axis]);
    await phone.WaitFor((s) => s.cursor[axis] !== cursor[axis], "the cursor to move", 5);
  }
  throw new Error(`the cursor never reached ${target}`);
}

async function StartGame(phone) {
  await phone.WaitFor((s) => s.scene === "TITLE", "the title");
  await phone.WaitQuiet();
  await phone.Tap("BACKGROUND");
  await phone.WaitFor((s) => s.scene === "START_GAME", "the game to start");
  return phone.WaitQuiet();
}

async function FirstDig(phone) {
  await phone.Tap("DIG");
  return phone.WaitFor((s) => s.scene === "PLAYING_GAME" && s.board.mines, "the first dig", 5);
}

async function PlayToLoss(phone) {
  const { edge, mines } = (await FirstDig(phone)).board;
  await MoveCursor(phone, Cells(edge).find((cell) => mines[CellIndex(edge, cell)] === "1"));
  await phone.Tap("DIG");
  return phone.WaitFor((s) => s.scene === "GAME_OVER", "the loss", 5);
}

async function PlayToClear(phone) {
  const { edge, mines } = (await FirstDig(phone)).board;
  for (let dig = 0; dig < edge ** 3; ++dig) {
    const state = await phone.State();
    if (state.scene !== "PLAYING_GAME") break;
    const states = state.board.states;
    const target = Cells(edge).find((c) => mines[CellIndex(edge, c)] === "0" && states[CellIndex(edge, c)] === "U");
    if (!target) break;
    await MoveCursor(phone, target);
    await phone.Tap("DIG");
    await phone.WaitFor((s) => s.board.states !== states || s.scene !== "PLAYING_GAME", "the dig", 5);
  }
  return phone.WaitFor((s) => s.scene === "CLEAR_SHOW_RANKING" && s.ranking.open, "the ranking after the clear");
}

async function BackToTitle(phone) {
  await phone.Tap("BACKGROUND");
  let state = await phone.WaitFor((s) => s.scene === "TITLE" || s.interstitialShowing, "the way back to the title");
  state = await phone.WaitQuiet();
  if (state.interstitialShowing) {
    await phone.Tap("INTERSTITIAL_CLOSE");
    await phone.WaitFor((s) => !s.interstitialShowing, "the advertisement to close", 5);
  }
}

module.exports = { kPage, Launch, Phone, StartGame, PlayToLoss, PlayToClear, BackToTitle };
