// The kit's health check, answered before Parse Server's own: that one says only that the process
// runs, while a balancer needs to know whether it can answer a list. So it reads one row of a board
// through Parse Server's own connections to PostgreSQL, and answers 503 when that fails or hangs.
"use strict";

const Config = require("parse-server/lib/Config");

const kBoard = "Ranking_Easy";
const kPatience = 2000;

function Health(mountPath, appId) {
  const path = `${mountPath}/health`;
  return (request, response, next) => {
    if (request.path !== path) return next();
    let timer;
    const late = new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`no answer within ${kPatience} ms`)), kPatience);
    });
    Promise.resolve()
      .then(() => Promise.race([Config.get(appId).database.find(kBoard, {}, { limit: 1 }), late]))
      .then(() => response.status(200).json({ status: "ok" }),
            (error) => response.status(503).json({ status: "database unavailable", error: error.message }))
      .finally(() => clearTimeout(timer));
  };
}

module.exports = { Health };
