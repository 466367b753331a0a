// Cloud code of the ranking kit: a board takes only what a clear can have produced, whoever sends
// it, and no name the operator banned, so that junk never reaches a player's list.
"use strict";

const { kBannedNames, kBoards, IdRefusal, Refusal } = require("./boards.js");

for (const board of kBoards) {
  Parse.Cloud.beforeSave(board, async (request) => {
    const refusal = IdRefusal(request.object.id) || Refusal(request.object.attributes);
    if (refusal) throw new Parse.Error(Parse.Error.VALIDATION_ERROR, refusal);
    const banned = await new Parse.Query(kBannedNames)
      .equalTo("name", request.object.get("name"))
      .first({ useMasterKey: true });
    if (banned) throw new Parse.Error(Parse.Error.VALIDATION_ERROR, "this name may not be used on the ranking");
  });
}
