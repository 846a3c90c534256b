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

  // The loading line says how far the download has come: the game's code and its start
  // files together, in megabytes of the whole, with the share done.
  const downloads = {};
  // The downloads counted ("files" always, "code" when this page fetches the code itself): the
  // line counts only once each has said its size, so its share never falls back.
  const counted = ["files"];
  function showDownload(name, loaded, total) {
    downloads[name] = { loaded: loaded, total: total };
    if (counted.some(function (key) { return !downloads[key]; })) {
      showStatus("Downloading the game...");
      return;
    }
    let done = 0, whole = 0, known = true;
    counted.forEach(function (key) {
      done += downloads[key].loaded;
      whole += downloads[key].total;
      // A size the server did not say, or one of its compressed form, is no whole to count to.
      if (!(downloads[key].total >= downloads[key].loaded)) known = false;
    });
    const mb = function (bytes) { return (bytes / 1048576).toFixed(1); };
    showStatus(known && whole > 0
      ? "Downloading the game: " + mb(done) + " of " + mb(whole) + " MB (" + Math.floor(100 * done / whole) + "%)"
      : "Downloading the game: " + mb(done) + " MB");
  }
  function onLoaderStatus(text) {
    // The start files' loader counts its bytes as "(loaded/total)".
    const counts = /^Downloading data\.\.\. \((\d+)\/(\d+)\)$/.exec(text);
    if (counts) showDownload("files", Number(counts[1]), Number(counts[2]));
    else if (text.startsWith("Downloading")) showDownload("files", 0, NaN);
    else showStatus(text.replace(/ ?\(\d+\/\d+\)/, ""));
  }
  // The game's code, fetched here so that its bytes are counted as they come; it still
  // compiles while it downloads.
  const codeLink = document.querySelector('link[rel="preload"][type="application/wasm"]');
  function instantiateCode(imports, receive) {
    const url = codeLink.href;
    const compile = function (response) { return WebAssembly.instantiateStreaming(response, imports); };
    fetch(url, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok || !response.body) throw new Error("status " + response.status);
      const size = response.headers.get("Content-Encoding") ? NaN : Number(response.headers.get("Content-Length") || NaN);
      const reader = response.body.getReader();
      let loaded = 0;
      showDownload("code", 0, size);
      const counting = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (part) {
            if (part.done) {
              controller.close();
              return;
            }
            loaded += part.value.byteLength;
            showDownload("code", loaded, size);
            controller.enqueue(part.value);
          });
        },
      });
      return compile(new Response(counting, { headers: { "Content-Type": "application/wasm" } }));
    }).catch(function (error) {
      // As the loader itself does when streaming fails: once more, whole.
      console.warn("zestrel page: the game's code did not compile as it came (" + error.message + "); fetching it whole");
      return fetch(url, { credentials: "same-origin" }).then(function (response) {
        if (!response.ok) throw new Error("the game's code could not be downloaded: status " + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (result) {
      receive(result.instance, result.module);
    }, function (error) {
      console.error("zestrel: " + error.message);
      showStatus("The game could not be downloaded. Reload the page to try again.", true);
    });
    return {};
  }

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
    setStatus: onLoaderStatus,
    onAbort: function (what) {
      showStatus("The game stopped. Reload the page to start again.", true);
      console.error("zestrel: aborted: " + what);
    },
  };
  if (codeLink && window.ReadableStream && window.WebAssembly && WebAssembly.instantiateStreaming) {
    Module.instantiateWasm = instantiateCode;
    counted.push("code");
  }
  window.addEventListener("error", function (event) { showStatus("The game stopped: " + event.message, true); });
})();
