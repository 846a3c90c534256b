// The hosting page's side of the game: its start parameters, the functions the game calls
// (tracking, trace) and the module's settings. Every page call is kept in ZGame.pageCalls;
// developer builds also print them.
(function () {
  "use strict";
  function readBlock(id) {
    const element = document.getElementById(id);
    try {
      return element ? JSON.parse(element.textContent) : {};
    } catch (error) {
      console.warn("zestrel page: the " + id + " block is not JSON: " + error.message);
      return {};
    }
  }
  const build = readBlock("zestrel-build");
  const params = readBlock("zestrel-params");
  new URLSearchParams(window.location.search).forEach(function (value, key) { params[key] = value; });

  const statusLine = document.getElementById("status");
  // A final word (the game cannot draw, or stopped) stays; progress lines come and go.
  let statusFinal = false;
  function showStatus(text, final) {
    if (statusFinal) return;
    statusLine.textContent = text;
    statusFinal = !!final;
  }
  function record(name, args) {
    ZGame.pageCalls.push({ name: name, args: Array.prototype.slice.call(args) });
    if (ZGame.pageCalls.length > 500) ZGame.pageCalls.shift();
    if (build.developer) console.log("zestrel page call: " + name + " " + JSON.stringify(Array.prototype.slice.call(args)));
  }

  window.ZGame = {
    developer: !!build.developer,
    pageCalls: [],
    startParams: function () {
      record("ZGame.startParams", arguments);
      return params;
    },
    // The page's own host, which no start parameter can change.
    pageHost: function () {
      record("ZGame.pageHost", arguments);
      return window.location.hostname;
    },
    utils: {
      trace: function (text) { record("ZGame.utils.trace", arguments); },
      // The game asks for this when a save could not reach the server.
      reloadPage: function () {
        record("ZGame.utils.reloadPage", arguments);
        window.location.reload();
      },
    },
    // The game found no way to draw on this page (no WebGL): the page says so in words, in
    // place of a dark frame, and nothing later replaces it.
    cannotDraw: function (detail) {
      record("ZGame.cannotDraw", arguments);
      console.error("zestrel: no drawing context: " + detail);
      showStatus("This browser can't draw the game: it gives the page no WebGL, the 3D drawing the game needs "
        + "(WebGL or hardware acceleration is turned off, or the graphics driver is blocked). "
        + "Turn on hardware acceleration in the browser's settings, or open the game in another browser.", true);
      document.body.classList.add("cannot-draw");
    },
    // The page's back action, as the device's back key.
    backKey: function () {
      if (window.Module && Module._zestrel_back_key) Module._zestrel_back_key();
    },
  };
  // The history's Back asks the game first: during a level it opens the quit confirmation
  // and the page stays where it is; anywhere else the page goes back as usual.
  history.pushState({ zestrel: true }, "");
  window.addEventListener("popstate", function () {
    const back = window.Module && Module.gameCallbacks && Module.gameCallbacks.historyBack;
    let taken = false;
    try {
      taken = back ? back() === true : false;
    } catch (error) {
      console.warn("zestrel page: the game did not take the Back: " + error.message);
    }
    if (taken) history.pushState({ zestrel: true }, "");
    else history.back();
  });
  window.liveTracking = {
    trackEvent: function (id) { record("liveTracking.trackEvent", arguments); },
  };

  const canvas = document.getElementById("canvas");
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  canvas.addEventListener("webglcontextlost", function (event) { event.preventDefault(); });
  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    // The game's log goes to stderr as "[level] text".
    printErr: function (text) {
      if (text.startsWith("[error]")) console.error(text);
      else if (text.startsWith("[warning]")) console.warn(text);
      else console.log(text);
    },
    setStatus: function (text) { showStatus(text.replace(/\(\d+\/\d+\)/, "")); },
    onAbort: function (what) {
      showStatus("The game stopped. Reload the page to start again.", true);
      console.error("zestrel: aborted: " + what);
    },
  };
  window.addEventListener("error", function (event) { showStatus("The game stopped: " + event.message, true); });
})();
