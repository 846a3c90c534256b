// How the browser stage watches the game start in a page: colour probes of its canvas and
// the time from navigation to its first drawn frame and to the map. The browser test and
// the start-up benchmark share them, so that both report the same figures.
"use strict";
const { GAME_SERVER } = require("./server.cjs");

// Colour probes of the game's canvas, read from its own drawing buffer inside the game's
// animation frame, right after it drew (the buffer is gone once the frame is shown): three
// points, the loading bar's row and a row through the map's grass, a few small reads, so
// that probing costs the game little. The game marks its first drawn frame and the map's arrival (performance marks);
// the frame that set a mark is always probed, so its pixels confirm what the mark claims.
// `__probeEvery` N > 0 also probes every Nth frame. Also notes the time each frame took.
function instrument() {
  window.__frames = [];
  window.__samples = [];
  window.__probeEvery = 1;
  // The map is grass, trees and a path under a moving scene; the loading screen's row at
  // that height is sky. One point can meet a trunk or a path, a whole row can't mislead.
  window.__onMap = (s) => s.grass >= 0.5;
  let count = 0;
  let marks = 0;
  const original = window.requestAnimationFrame.bind(window);
  const point = new Uint8Array(4);
  let row = new Uint8Array(0);
  function probe(now, mark) {
    const canvas = document.getElementById("canvas");
    if (!canvas || !canvas.width) return;
    const gl = canvas.getContext("webgl");
    if (!gl) return;
    const w = canvas.width, h = canvas.height;
    // Rows count from the bottom in GL.
    const at = (fx, fy) => {
      gl.readPixels(Math.floor(fx * (w - 1)), h - 1 - Math.floor(fy * (h - 1)), 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, point);
      return Array.from(point);
    };
    // The loading screen's bar: its lit width along one row near the bottom.
    if (row.length !== w * 4) row = new Uint8Array(w * 4);
    gl.readPixels(0, h - 1 - Math.floor(h * 0.972), w, 1, gl.RGBA, gl.UNSIGNED_BYTE, row);
    let lit = 0;
    for (let i = 0; i < row.length; i += 4) if (row[i] > 150 && row[i + 1] > 100 && row[i + 2] < 90) ++lit;
    // The share of green along the row at 30 % of the height.
    gl.readPixels(0, h - 1 - Math.floor(h * 0.3), w, 1, gl.RGBA, gl.UNSIGNED_BYTE, row);
    let green = 0;
    for (let i = 0; i < row.length; i += 4) {
      if (row[i + 1] > 100 && row[i + 1] > row[i] + 10 && row[i + 1] > row[i + 2] + 30) ++green;
    }
    window.__samples.push({ t: now, mark, top: at(0.5, 0.03), middle: at(0.5, 0.5), bottom: at(0.5, 0.9), bar: lit,
      grass: +(green / w).toFixed(2) });
  }
  window.requestAnimationFrame = function (callback) {
    return original(function (time) {
      const start = performance.now();
      callback(time);
      const end = performance.now();
      window.__frames.push(end - start);
      const set = performance.getEntriesByType("mark").filter((m) => m.name.startsWith("zestrel-"));
      if (set.length > marks) {
        marks = set.length;
        probe(end, set[set.length - 1].name);
      } else if (window.__probeEvery > 0 && count % window.__probeEvery === 0) {
        probe(end, "");
      }
      ++count;
    });
  };
}

const drawn = (p) => p[3] > 0 && p[0] + p[1] + p[2] > 30;
const shown = (s) => drawn(s.middle) || drawn(s.top) || drawn(s.bottom);
const onMap = (s) => s.grass >= 0.5;

// Loads the game in a page set up with `instrument` (`navigate` goes to it or reloads it)
// and waits until it draws the map. `every` N probes every Nth frame on the way (0: only
// the marked frames); `loading` runs once the progress bar shows, which needs probes on
// the way; `byProbes` waits for the probes to see the map instead of the game's mark (a
// build that sets no marks). Returns the samples, `first` and `map`: the samples of the
// frames the game marked, each confirmed by its pixels, with `t` the time of the mark after
// navigation, and `probedFirst` and `probedMap`: the first samples of the probes that
// looked like them.
async function untilMap(page, navigate, { loading, every = 0, byProbes = false } = {}) {
  const waitFor = (predicate, timeout, ...args) => page.waitForFunction(predicate, { timeout, polling: 50 }, ...args);
  await page.evaluateOnNewDocument((n) => { window.__probeEvery = n; }, every);
  await navigate();
  if (loading) {
    await waitFor(() => window.__samples && window.__samples.some((s) => s.bar > 0), 30000);
    await loading();
  }
  await waitFor((probes) => window.__samples && window.__samples.some((s) => (probes ? window.__onMap(s)
    : s.mark === "zestrel-map")), 60000, byProbes);
  await page.evaluate(() => { window.__probeEvery = 0; });
  const { samples, marks } = await page.evaluate(() => ({ samples: window.__samples,
    marks: Object.fromEntries(performance.getEntriesByType("mark").map((m) => [m.name, m.startTime])) }));
  const marked = (name, check) => {
    const sample = samples.find((s) => s.mark === name);
    if (!sample || !(name in marks)) return undefined;
    return { ...sample, t: marks[name], confirmed: check(sample) };
  };
  return { samples, first: marked("zestrel-first-frame", shown), map: marked("zestrel-map", onMap),
    // What the probes alone saw, when they ran on the way.
    probedFirst: samples.find(shown), probedMap: samples.find(onMap) };
}

// The game's server stands in here: every request to it is answered (with the cross-origin
// header a real server must send too) and noted.
async function answerGameServer(page) {
  const requests = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    if (request.url().startsWith(GAME_SERVER)) {
      requests.push(request.method() + " " + request.url());
      request.respond({
        status: 200,
        headers: {
          "Access-Control-Allow-Origin": "*",
          "Access-Control-Allow-Methods": "GET, POST, PUT, DELETE, OPTIONS",
          "Access-Control-Allow-Headers": "Content-Type, Authorization",
          "Content-Type": "application/json",
        },
        body: request.method() === "OPTIONS" ? "" : "{}",
      });
    } else {
      request.continue();
    }
  });
  return requests;
}

// A click on the canvas at shares of its size, down and up a few frames apart, as a
// player's click reaches the game.
async function clickCanvas(page, at) {
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  await page.mouse.move(rect.left + at.x * rect.width, rect.top + at.y * rect.height);
  await page.mouse.down();
  await new Promise((resolve) => setTimeout(resolve, 120));
  await page.mouse.up();
}

module.exports = { instrument, untilMap, answerGameServer, clickCanvas };
