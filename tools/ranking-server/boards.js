// What the game keeps on the server: one class per level's board, and in each object a player's
// name and clear time, the time as a count of 100-nanosecond ticks.
"use strict";

const kBoards = ["Ranking_Easy", "Ranking_Normal", "Ranking_Hard", "Ranking_Expert"];
// The names the operator banned from every board, one object a name.
const kBannedNames = "BannedName";

const kTicksPerMillisecond = 10_000;
const kTicksPerDay = 24 * 60 * 60 * 1000 * kTicksPerMillisecond;
// The fastest clear of any level the game can time: a ranked clear takes a second digging press
// on another cell than the first, and the cursor gets there by a press of its own, so the clock
// runs at least one frame of the game's sixty a second. docs/RANKING-SERVER.md gives the whole
// derivation.
const kFastestClearTicks = Math.trunc(1000 / 60) * kTicksPerMillisecond;

// The name rule the game applies to what a player types: counted as a player sees them (a flag or
// a family emoji is one character), and bounded in bytes too, so that no list of a hundred names
// grows past what a client reads.
const kNameLength = 12;
const kNameBytes = 256;
const kCharacters = new Intl.Segmenter("en", { granularity: "grapheme" });
// Controls, line breaks of their own and the marks that turn text around would move or reorder
// the rows around a name on every player's screen.
const kUnshowable = /[\p{Cc}\u2028\u2029\u061C\u200E\u200F\u202A-\u202E\u2066-\u2069]/u;
const kInvisible = /^[\p{White_Space}\p{Cf}\p{Default_Ignorable_Code_Point}]*$/u;

function CharacterCount(text) {
  let count = 0;
  for (const _ of kCharacters.segment(text)) ++count;
  return count;
}

// Why a name may not be shown in a list, or null when it may.
function NameRefusal(name) {
  if (typeof name !== "string") return "name must be a text";
  if (Buffer.byteLength(name, "utf8") > kNameBytes) return `name may be at most ${kNameBytes} bytes long`;
  if (!name.isWellFormed()) return "name must be text, not halves of characters";
  if (kUnshowable.test(name)) return "name may not hold control, line-breaking or direction characters";
  if (kInvisible.test(name)) return "name must show something";
  if (CharacterCount(name) > kNameLength) return `name may be at most ${kNameLength} characters long`;
  return null;
}

// The game names each object it sends, in the form of the ids the server gives itself: ten
// letters and digits, which every address and list carries as they are.
const kObjectId = /^[A-Za-z0-9]{10}$/;

// Why an object's id, chosen by the sender or not given (the server then gives one), may not be
// stored, or null when it may.
function IdRefusal(id) {
  return id === undefined || (typeof id === "string" && kObjectId.test(id)) ? null : "objectId must be ten letters and digits";
}

// Why a board's object may not be stored, or null when it may. The game measures times in whole
// milliseconds, so any other score was not made by a clear.
function Refusal(fields) {
  const unknown = Object.keys(fields).filter((field) => field !== "name" && field !== "score");
  if (unknown.length) return `only name and score may be written, not ${unknown.join(", ")}`;
  const { name, score } = fields;
  if (typeof score !== "number" || !Number.isFinite(score) || score < kFastestClearTicks || score >= kTicksPerDay ||
      score % kTicksPerMillisecond !== 0) {
    return `score must be a clear time: whole milliseconds in 100-nanosecond ticks, from ${kFastestClearTicks} (the fastest clear) to below a day`;
  }
  return NameRefusal(name);
}

module.exports = { kBannedNames, kBoards, kFastestClearTicks, IdRefusal, NameRefusal, Refusal };
