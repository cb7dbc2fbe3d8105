// The page around the game: portrait sizing of the canvas, the options a link may carry, the
// console lines, and the tab's visibility. Loads pindrow.js once the page is set up.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var message = document.getElementById('message');
  var safeArea = document.getElementById('safe-area');
  var loadStart = performance.now();

  function show(text) {
    message.textContent = text;
    message.style.display = text ? 'flex' : 'none';
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    show('Pindrow needs a browser with WebGL2.');
    return;
  }

  // The game is drawn at 9:16 inside the safe area, as large as fits and centred: on a
  // landscape screen the portrait game stands in the middle. The canvas's pixel size (CSS size
  // times the device pixel ratio) is set by the program when the window is resized.
  function fit() {
    var style = getComputedStyle(safeArea);
    var top = parseFloat(style.paddingTop) || 0, right = parseFloat(style.paddingRight) || 0;
    var bottom = parseFloat(style.paddingBottom) || 0, left = parseFloat(style.paddingLeft) || 0;
    var w = Math.max(1, window.innerWidth - left - right);
    var h = Math.max(1, window.innerHeight - top - bottom);
    var height = Math.min(h, w * 16 / 9);
    var width = Math.round(height * 9 / 16);
    height = Math.round(height);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.round(left + (w - width) / 2) + 'px';
    canvas.style.top = Math.round(top + (h - height) / 2) + 'px';
  }
  fit();
  window.addEventListener('resize', fit);

  // Options a link may carry, each checked against its own pattern; nothing else of the
  // address reaches the program's command line. bot and headless are switches; the rest take
  // a decimal number.
  var allowed = { bot: null, headless: null, stats: null, seed: /^[0-9]{1,19}$/, level: /^[1-9][0-9]{0,5}$/,
                  levels: /^[1-9][0-9]{0,5}$/, frames: /^[1-9][0-9]{0,8}$/ };
  var args = [];
  new URLSearchParams(window.location.search).forEach(function (value, key) {
    if (!Object.prototype.hasOwnProperty.call(allowed, key)) {
      console.warn('pindrow: ignoring the unknown option "' + key + '"');
      return;
    }
    var pattern = allowed[key];
    if (pattern === null) {
      if (value === '' || value === '1' || value === 'true') args.push('--' + key);
    } else if (pattern.test(value)) {
      args.push('--' + key, value);
    } else {
      console.warn('pindrow: ignoring option "' + key + '": not a number in range');
    }
  });

  // Program output: stdout is information; stderr lines are sorted by their level, and the
  // progress lines of a run are information too. Anything else on stderr is an error.
  var lines = [];
  function keep(line) { lines.push(line); if (lines.length > 2000) lines.shift(); }
  function printErr(line) {
    keep(line);
    if (/^\[(debug|info)\]/.test(line) || /^pindrow: (level \d+ (won|lost)|checked )/.test(line)) console.info(line);
    else if (/^\[warning\]/.test(line)) console.warn(line);
    else console.error(line);
  }

  var Module = {
    canvas: canvas,
    arguments: args,
    print: function (line) { keep(line); console.log(line); },
    printErr: printErr,
    lines: lines,
    setStatus: function () {},
    onAbort: function (what) { show('Pindrow stopped: ' + what); },
    pindrowFirstFrame: function () {
      Module.firstFrameMs = performance.now() - loadStart;
      show('');
      console.log('pindrow: first frame ' + Module.firstFrameMs.toFixed(0) + ' ms after the page started loading');
    },
    pindrowFinished: function () { Module.finished = true; },
    onRuntimeInitialized: function () { if (args.indexOf('--headless') >= 0) show('Running without drawing…'); }
  };
  window.Module = Module;

  // A hidden tab pauses and mutes the game; its files are persisted, since a hidden tab may be
  // closed without another event.
  document.addEventListener('visibilitychange', function () {
    if (Module._PindrowSetHidden) Module._PindrowSetHidden(document.hidden ? 1 : 0);
    if (document.hidden && Module.pindrowPersist) Module.pindrowPersist();
  });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  var script = document.createElement('script');
  script.src = 'pindrow.js';
  script.onerror = function () { show('Pindrow could not be loaded.'); };
  document.body.appendChild(script);
})();
