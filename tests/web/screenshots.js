#!/usr/bin/env node
// Takes the README's pictures of the page on a phone's viewport: the title, a game in play, and
// the ranking after a clear with a name typed in. Build first with scripts/build-web.sh.
//   node tests/web/screenshots.js [FOLDER]      (docs/screenshots unless given)
"use strict";
const path = require("path");
const { Launch, Phone, StartGame, PlayToClear } = require("./phone.js");

async function Main() {
  const folder = process.argv[2] || path.join(__dirname, "../../docs/screenshots");
  const session = await Launch();
  try {
    const phone = new Phone(await session.context.newPage());
    const shot = (name) => phone.page.screenshot({ path: path.join(folder, name), scale: "css" });
    await phone.Open(`${session.address}?seed=7`);
    await phone.WaitQuiet();
    await phone.page.waitForTimeout(1500);
    await shot("web-title.png");
    await StartGame(phone);
    await phone.Tap("DIG");
    await phone.WaitFor((s) => s.scene === "PLAYING_GAME", "the first dig");
    await phone.Tap("UP_Y");
    await phone.WaitQuiet();
    await phone.page.waitForTimeout(500);
    await shot("web-play.png");
    await PlayToClear(phone);
    await phone.WaitFor((s) => s.ranking.sendInteractable, "the ranking to take a name");
    await phone.Tap("RANKING_NAME");
    await phone.page.keyboard.type("Zoë 夏 🎲");
    await phone.page.keyboard.press("Enter");
    await phone.page.waitForTimeout(800);
    await shot("web-clear.png");
  } finally {
    await session.close();
  }
}

Main().catch((error) => {
  console.error(error);
  process.exit(1);
});
