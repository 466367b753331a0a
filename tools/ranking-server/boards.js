// What the game keeps on the server: one class per level's board, and in each object a player's
// name and clear time, the time as a count of 100-nanosecond ticks.
"use strict";

const kBoards = ["Ranking_Easy", "Ranking_Normal", "Ranking_Hard", "Ranking_Expert"];

const kTicksPerMillisecond = 10_000;
const kTicksPerDay = 24 * 60 * 60 * 1000 * kTicksPerMillisecond;
const kNameLength = 12;
const kControl = /\p{Cc}/u;
// Counted as a player sees them: a flag or a family emoji is one character.
const kCharacters = new Intl.Segmenter("en", { granularity: "grapheme" });

function CharacterCount(text) {
  let count = 0;
  for (const _ of kCharacters.segment(text)) ++count;
  return count;
}

// Why a board's object may not be stored, or null when it may. The game measures times in whole
// milliseconds, so any other score was not made by a clear.
function Refusal(fields) {
  const unknown = Object.keys(fields).filter((field) => field !== "name" && field !== "score");
  if (unknown.length) return `only name and score may be written, not ${unknown.join(", ")}`;
  const { name, score } = fields;
  if (typeof score !== "number" || !Number.isFinite(score) || score <= 0 || score >= kTicksPerDay ||
      score % kTicksPerMillisecond !== 0) {
    return "score must be a clear time: whole milliseconds in 100-nanosecond ticks, above zero and below a day";
  }
  if (typeof name !== "string") return "name must be a text";
  if (kControl.test(name)) return "name may not hold control characters";
  if (CharacterCount(name) > kNameLength) return `name may be at most ${kNameLength} characters long`;
  return null;
}

module.exports = { kBoards, Refusal };
