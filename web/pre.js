// The page's side of the game, run before the module starts: where it draws, how texts cross
// into the module, the name field's input over the canvas, audio once the player has touched the
// page, and the hooks that tests and bug reports use (window.voxtrench).
Module.canvas = document.getElementById("canvas");
// The right button flags a cell, so the page's own menu stays away from the stage.
Module.canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });

// main() reads the packager's settings, so the module waits for settings.ini.
Module.preRun = [function () {
  addRunDependency("voxtrench-settings");
  Module.voxtrenchSettings.then(function (text) {
    Module.voxtrenchSettingsText = text;
    removeRunDependency("voxtrench-settings");
  });
}];

// A text for the module, in UTF-8 in the module's memory; the module frees it.
function voxtrenchText(text) {
  var size = lengthBytesUTF8(text) + 1;
  var pointer = _malloc(size);
  stringToUTF8(text, pointer, size);
  return pointer;
}

var voxtrenchStarted;
window.voxtrench = {
  // Resolves at the first frame drawn, with its time since navigation in milliseconds.
  ready: new Promise(function (resolve) { voxtrenchStarted = resolve; }),
  firstFrame: null,
  dump: function () { return JSON.parse(UTF8ToString(_voxtrench_dump())); },
  buttons: function () { return JSON.parse(UTF8ToString(_voxtrench_buttons())); },
  // In play, where a tap meets each cell that shows its middle, in CSS pixels, by "x_y_z".
  cells: function () { return JSON.parse(UTF8ToString(_voxtrench_cells())); },
  buttonBoxes: function () { return JSON.parse(UTF8ToString(_voxtrench_button_boxes())); },
  audioState: function () {
    return typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : "none";
  },
};

function voxtrenchFirstFrame() {
  window.voxtrench.firstFrame = performance.now();
  performance.mark("voxtrench-first-frame");
  document.body.classList.add("running");
  // The keyboard's and the screen reader's place is the game, unless the player has chosen another.
  if (document.activeElement === document.body) Module.canvas.focus();
  voxtrenchStarted(window.voxtrench.firstFrame);
}

function voxtrenchFailed(reason) {
  document.getElementById("status").textContent = "Voxtrench cannot start here: " + reason;
}

// Browsers start sound only after a gesture; a touch's end, a click or a key is one.
function voxtrenchResumeAudio() {
  if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx.state === "suspended") {
    AL.currentCtx.audioCtx.resume();
  }
}
["touchend", "pointerup", "click", "keydown"].forEach(function (kind) {
  document.addEventListener(kind, voxtrenchResumeAudio, true);
});

// The page's own input lies, invisible, over the game's name field, so that a tap on the field
// focuses it and brings up the phone's keyboard; the game draws what is typed.
var voxtrenchInput = document.getElementById("name-input");

function voxtrenchPlaceField(x, y, width, height, text, limit, focused) {
  var input = voxtrenchInput;
  if (!(width > 0 && height > 0)) {
    if (document.activeElement === input) input.blur();
    input.hidden = true;
    return;
  }
  input.hidden = false;
  input.style.left = x + "px";
  input.style.top = y + "px";
  input.style.width = width + "px";
  input.style.height = height + "px";
  // A character as the eye counts it may take many UTF-16 units (a family emoji takes eleven);
  // the game counts the characters and trims the rest.
  input.maxLength = 32 * limit;
  if (input.value !== text) input.value = text;
  // The game's keyboard focus moves on and off the field with Tab and Enter.
  if (focused && document.activeElement !== input) input.focus();
  if (!focused && document.activeElement === input) input.blur();
}

// The page's own words in Japanese; index.html holds them in English.
var voxtrenchJapanese = {
  canvas: "Voxtrench、立方体の上の地雷探しパズル。矢印キーと Page Up、Page Down でカーソルを動かし、" +
    "スペースで掘り、F で旗を立て、R で立方体を回し、Tab と Shift+Tab でボタンを選び、Enter で押します。",
  update: "新しいバージョンがあります。",
  reload: "再読み込み",
};

// The game's language, which the page declares and speaks its own words in.
function voxtrenchLanguage(language) {
  document.documentElement.lang = language;
  if (language !== "ja") return;
  Module.canvas.setAttribute("aria-label", voxtrenchJapanese.canvas);
  document.getElementById("update-text").textContent = voxtrenchJapanese.update;
  document.getElementById("update-reload").textContent = voxtrenchJapanese.reload;
}

// The open panel's words, line by line as the screen shows them, where a screen reader reads
// them; none hides them.
function voxtrenchShowPanel(labels) {
  var panel = document.getElementById("panel");
  var lines = [];
  labels.forEach(function (label) {
    label.split("\n").forEach(function (line) {
      line = line.replace(/\s+/g, " ").trim();
      if (line === "") return;
      var paragraph = document.createElement("p");
      paragraph.textContent = line;
      lines.push(paragraph);
    });
  });
  panel.replaceChildren.apply(panel, lines);
  panel.hidden = lines.length === 0;
}

// What a screen reader should say of the screen now; the game words it.
function voxtrenchAnnounce(text) {
  document.getElementById("announcer").textContent = text;
}

voxtrenchInput.addEventListener("input", function () {
  var typed = voxtrenchText(voxtrenchInput.value);
  var kept = UTF8ToString(_voxtrench_type(typed));
  _free(typed);
  if (kept !== voxtrenchInput.value) voxtrenchInput.value = kept;
});
voxtrenchInput.addEventListener("focus", function () { _voxtrench_focus(1); });
voxtrenchInput.addEventListener("blur", function () { _voxtrench_focus(0); });
// What is typed into the name is no key of the game's, except Tab and Enter, which take the
// game's focus on to the next button.
voxtrenchInput.addEventListener("keydown", function (event) {
  if (event.key !== "Tab" && event.key !== "Enter") event.stopPropagation();
});
