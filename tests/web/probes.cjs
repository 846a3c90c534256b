// How the browser stage watches the game start in a page: colour probes of its canvas and
// the time from navigation to its first drawn frame and to the map. The browser test and
// the start-up benchmark share them, so that both report the same figures.
"use strict";
const { GAME_SERVER } = require("./server.cjs");

// Colour probes of the game's canvas, taken inside the game's own animation frame, right
// after it drew (the drawing buffer is gone once the frame is shown), and the time each of
// the game's frames took.
function instrument() {
  window.__frames = [];
  window.__samples = [];
  window.__drawn = (p) => p[3] > 0 && p[0] + p[1] + p[2] > 30;
  window.__greenish = (p) => p[1] > 100 && p[1] > p[0] + 30 && p[1] > p[2] + 30;
  window.__onMap = (s) => window.__greenish(s.top) && window.__greenish(s.bottom);
  window.__probeEvery = 1;
  let count = 0;
  const original = window.requestAnimationFrame.bind(window);
  const scratch = document.createElement("canvas");
  function probe(now) {
    const canvas = document.getElementById("canvas");
    if (!canvas || !canvas.width) return;
    scratch.width = canvas.width;
    scratch.height = canvas.height;
    const context = scratch.getContext("2d", { willReadFrequently: true });
    context.drawImage(canvas, 0, 0);
    const at = (fx, fy) => Array.from(context.getImageData(Math.floor(fx * (canvas.width - 1)),
      Math.floor(fy * (canvas.height - 1)), 1, 1).data);
    // The loading screen's bar: its lit width along one row near the bottom.
    const row = context.getImageData(0, Math.floor(canvas.height * 0.972), canvas.width, 1).data;
    let lit = 0;
    for (let i = 0; i < row.length; i += 4) if (row[i] > 150 && row[i + 1] > 100 && row[i + 2] < 90) ++lit;
    window.__samples.push({ t: now, top: at(0.5, 0.03), middle: at(0.5, 0.5), bottom: at(0.5, 0.9), bar: lit });
  }
  window.requestAnimationFrame = function (callback) {
    return original(function (time) {
      const start = performance.now();
      callback(time);
      const end = performance.now();
      window.__frames.push(end - start);
      if (window.__probeEvery > 0 && count++ % window.__probeEvery === 0) probe(end);
    });
  };
}

const drawn = (p) => p[3] > 0 && p[0] + p[1] + p[2] > 30;
const greenish = (p) => p[1] > 100 && p[1] > p[0] + 30 && p[1] > p[2] + 30;
const onMap = (s) => greenish(s.top) && greenish(s.bottom);

// Loads the game in a page set up with `instrument` (`navigate` goes to it or reloads it)
// and waits until it draws the map; `loading` runs once its progress bar shows. Returns the
// probes' samples and the first drawn frame's and the map's samples among them.
async function untilMap(page, navigate, loading) {
  const waitFor = (predicate, timeout) => page.waitForFunction(predicate, { timeout, polling: 50 });
  await navigate();
  await waitFor(() => window.__samples && window.__samples.some((s) => s.bar > 0), 30000);
  if (loading) await loading();
  await page.evaluate(() => { window.__probeEvery = 5; });
  await waitFor(() => window.__samples.some(window.__onMap), 60000);
  await page.evaluate(() => { window.__probeEvery = 0; });
  const samples = await page.evaluate(() => window.__samples);
  return { samples, first: samples.find((s) => drawn(s.middle) || drawn(s.top) || drawn(s.bottom)),
    map: samples.find(onMap) };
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

module.exports = { instrument, untilMap, answerGameServer };
