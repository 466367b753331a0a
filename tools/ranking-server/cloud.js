// Cloud code of the ranking kit: a board takes only what a clear can have produced, whoever sends
// it, so that junk never reaches a player's list.
"use strict";

const { kBoards, Refusal } = require("./boards.js");

for (const board of kBoards) {
  Parse.Cloud.beforeSave(board, (request) => {
    const refusal = Refusal(request.object.attributes);
    if (refusal) throw new Parse.Error(Parse.Error.VALIDATION_ERROR, refusal);
  });
}
