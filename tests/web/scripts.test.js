// Names in scripts that join, read right to left or stack marks, typed into the page's ranking
// and looked at in its pixels: the ink of the name field, split into the shapes that do not touch,
// shows whether letters joined and in which order they stand.
//   node --test tests/web/        (after scripts/build-web.sh)
// With VOXTRENCH_SHOTS set to a folder, the names in Arabic, Hebrew, Hindi, Thai, Japanese and
// emoji are pictured there.
"use strict";
const assert = require("node:assert/strict");
const path = require("node:path");
const { after, before, test } = require("node:test");
const { Launch, Phone, StartGame, PlayToClear } = require("./phone.js");

let session;
let phone;

const Shot = (name) => process.env.VOXTRENCH_SHOTS && path.join(process.env.VOXTRENCH_SHOTS, name);

before(async () => {
  session = await Launch();
  phone = new Phone(await session.context.newPage());
  await phone.Open(`${session.address}?seed=7`);
  await StartGame(phone);
  await PlayToClear(phone);
  await phone.WaitFor((s) => s.ranking.sendInteractable, "the ranking to take a name");
  await phone.WaitQuiet();
  await phone.Tap("RANKING_NAME");
});

after(async () => {
  if (session) await session.close();
});

// Puts `name` in the field, and returns the shapes of its ink from left to right, in the page's
// device pixels: each a box and its area. The field's caret blinks, so the lighter of pictures
// taken across a blink is looked at.
async function NameShapes(name, file) {
  for (let i = 0; i < 12; ++i) await phone.page.keyboard.press("Backspace");
  await phone.page.keyboard.type(name);
  await phone.WaitFor((s) => s.ranking.name === name, `the field to hold ${name}`);
  const [x, y] = (await phone.page.evaluate(() => window.voxtrench.buttons())).RANKING_NAME;
  // Short of the field's edges, so only the name's ink is seen.
  const clip = { x: x - 95, y: y - 15, width: 190, height: 30 };
  const pictures = [];
  for (let i = 0; i < 3; ++i) {
    pictures.push((await phone.page.screenshot({ clip })).toString("base64"));
    await phone.page.waitForTimeout(350);
  }
  if (file) await phone.page.screenshot({ path: file });
  return phone.page.evaluate(async (pictures) => {
    let lightest;
    let width;
    let height;
    for (const data of pictures) {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement("canvas");
      [canvas.width, canvas.height] = [width, height] = [image.width, image.height];
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, width, height).data;
      lightest = lightest || new Uint8Array(width * height);
      for (let i = 0; i < width * height; ++i) {
        lightest[i] = Math.max(lightest[i], Math.max(pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2]));
      }
    }
    const seen = new Uint8Array(width * height);
    const shapes = [];
    for (let start = 0; start < width * height; ++start) {
      if (seen[start] || lightest[start] >= 128) continue;
      const shape = { left: width, right: 0, top: height, bottom: 0, area: 0 };
      const stack = [start];
      seen[start] = 1;
      while (stack.length) {
        const at = stack.pop();
        const px = at % width;
        const py = (at - px) / width;
        Object.assign(shape, { left: Math.min(shape.left, px), right: Math.max(shape.right, px),
                               top: Math.min(shape.top, py), bottom: Math.max(shape.bottom, py) });
        ++shape.area;
        for (let dy = -1; dy <= 1; ++dy) {
          for (let dx = -1; dx <= 1; ++dx) {
            const nx = px + dx;
            const ny = py + dy;
            const next = ny * width + nx;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[next] || lightest[next] >= 128) continue;
            seen[next] = 1;
            stack.push(next);
          }
        }
      }
      if (shape.area >= 6) shapes.push(shape);
    }
    return shapes.sort((a, b) => a.left - b.left);
  }, pictures);
}

const Width = (shape) => shape.right - shape.left;
const Height = (shape) => shape.bottom - shape.top;

// Hebrew letters stand apart: from the left, the final mem, the vav (the narrowest), the lamed
// (the tallest) and the shin (the widest), when the name reads right to left.
function AssertShalomReadsRightToLeft(shapes, what) {
  assert.equal(shapes.length, 4, `${what}: four letters apart, ${JSON.stringify(shapes)}`);
  const narrowest = shapes.reduce((n, s, i) => (Width(s) < Width(shapes[n]) ? i : n), 0);
  const widest = shapes.reduce((n, s, i) => (Width(s) > Width(shapes[n]) ? i : n), 0);
  const tallest = shapes.reduce((n, s, i) => (Height(s) > Height(shapes[n]) ? i : n), 0);
  assert.deepEqual([narrowest, tallest, widest], [1, 2, 3], `${what}: the letters stand right to left`);
}

test("an Arabic name's letters join into one shape", async () => {
  const shapes = await NameShapes("محمد", Shot("web-name-arabic.png"));
  // Drawn one at a time, each letter in its own isolated form would stand apart: four shapes.
  assert.ok(shapes.length >= 1 && shapes.length <= 2, `joined letters: ${JSON.stringify(shapes)}`);
});

test("a Hebrew name reads right to left", async () => {
  AssertShalomReadsRightToLeft(await NameShapes("שלום", Shot("web-name-hebrew.png")), "שלום");
});

test("a Latin and Hebrew name, stored in the order it is typed, shows each word in its own direction", async () => {
  const shapes = await NameShapes("Ana שלום");
  assert.equal(shapes.length, 7, JSON.stringify(shapes));
  assert.ok(Height(shapes[0]) > Height(shapes[1]), "the capital A comes first, on the left");
  AssertShalomReadsRightToLeft(shapes.slice(3), "the Hebrew word");
});

test("a combining mark typed after its letter sits over it", async () => {
  const shapes = await NameShapes("n\u0308");
  assert.equal(shapes.length, 3, `the letter and the mark's two dots: ${JSON.stringify(shapes)}`);
  const letter = shapes.reduce((a, b) => (a.area > b.area ? a : b));
  for (const dot of shapes.filter((s) => s !== letter)) {
    assert.ok(dot.left >= letter.left - 2 && dot.right <= letter.right + 2, "a dot over the letter");
    assert.ok(dot.bottom < letter.top, "a dot above the letter");
  }
});

// The browser draws an emoji in its colours, which the glyph atlas keeps rather than taking only its
// shape in the text's colour; the names in the scripts that fonts may lack are pictured beside it.
test("an emoji name shows in colour", async () => {
  const colourful = async (name, file) => {
    await NameShapes(name, file);
    const [x, y] = (await phone.page.evaluate(() => window.voxtrench.buttons())).RANKING_NAME;
    const data = (await phone.page.screenshot({ clip: { x: x - 95, y: y - 15, width: 190, height: 30 } }));
    return phone.page.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = document.createElement("canvas");
      [canvas.width, canvas.height] = [image.width, image.height];
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
        if (Math.max(r, g, b) - Math.min(r, g, b) > 80) ++count;
      }
      return count;
    }, data.toString("base64"));
  };
  for (const [shot, name] of [["hindi", "नमस्ते"], ["thai", "สวัสดี"], ["japanese", "山田はなこ"]]) {
    await NameShapes(name, Shot(`web-name-${shot}.png`));
  }
  assert.equal(await colourful("Ana"), 0, "the letters alone are in the field's one colour");
  assert.ok((await colourful("😀🇯🇵👍🏽", Shot("web-name-emoji.png"))) > 40, "the emoji's colours");
});
