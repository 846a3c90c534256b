// Start-up of browser builds side by side: each folder (built by scripts/web) is served on
// its own port and opened in one headless Chromium, the folders in turn, round after round,
// so that every build sees the same machine. The first round fills the browser's cache
// and is reported apart; the medians of the others are the warm figures. Also reports
// where the time goes: the .wasm compiled and instantiated, the data package, every file
// in ("loaded"), main(), the files fetched from packaged/ before the map. The first frame
// and the map are the frames the game marks, confirmed by their pixels; with --probe-every
// N (builds that mark nothing) they are the first frames the probes, run every Nth frame,
// saw so.
//   node bench/web_startup.cjs [--runs N] [--probe-every N] DIR...   (scripts/web-timings sets NODE_PATH)
"use strict";
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("../tests/web/server.cjs");
const { instrument, untilMap, answerGameServer } = require("../tests/web/probes.cjs");

// Times of the loading steps, in ms after navigation, noted by the page itself.
function noteSteps() {
  window.__steps = {};
  const note = (name) => { if (!(name in window.__steps)) window.__steps[name] = performance.now(); };
  const streaming = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = function (...args) {
    note("wasmRequested");
    return streaming.apply(this, args).then((result) => { note("wasmReady"); return result; });
  };
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...args) {
    note("wasmRequested");
    return instantiate.apply(this, args).then((result) => { note("wasmReady"); return result; });
  };
  // The page's settings object, once the page sets it: main() runs after every preRun.
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      module = value;
      value.preRun = [].concat(value.preRun || [], () => note("loaded"));
      const initialized = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () { note("mainStarts"); if (initialized) initialized(); };
    },
  });
}

const median = (values) => {
  const sorted = values.filter((v) => !Number.isNaN(v)).sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

async function measure(browser, base, probeEvery) {
  const page = await browser.newPage();
  await page.setViewport({ width: 760, height: 650 });
  await answerGameServer(page);
  await page.evaluateOnNewDocument(instrument);
  await page.evaluateOnNewDocument(noteSteps);
  const byProbes = probeEvery > 0;
  const seen = await untilMap(page, () => page.goto(base), { every: probeEvery, byProbes });
  const first = byProbes ? seen.probedFirst : seen.first;
  const map = byProbes ? seen.probedMap : seen.map;
  if (!byProbes && !(first && first.confirmed && map.confirmed))
    throw new Error("the marked frames do not show what they claim: " + JSON.stringify({ first, map }));
  const figures = await page.evaluate((mapAt) => {
    const entries = performance.getEntriesByType("resource");
    const end = (name) => {
      const entry = entries.find((e) => e.name.endsWith("/" + name));
      return entry ? entry.responseEnd : NaN;
    };
    const fetched = entries.filter((e) => e.name.includes("/packaged/") && e.startTime < mapAt);
    return { ...window.__steps, js: end("zestrel.js"), wasm: end("zestrel.wasm"), data: end("zestrel.data"),
      packagedFiles: fetched.length, packagedEnd: Math.max(0, ...fetched.map((e) => e.responseEnd)) };
  }, map.t);
  // The map's own frames afterwards, without probes: what the game's code costs a frame.
  await page.evaluate(() => { window.__frames = []; });
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const frames = await page.evaluate(() => window.__frames);
  await page.close();
  return { firstFrame: first.t, map: map.t, ...figures, mapFrame: median(frames) };
}

async function main() {
  const args = process.argv.slice(2);
  let runs = 7;
  const runsAt = args.indexOf("--runs");
  if (runsAt >= 0) runs = Number(args.splice(runsAt, 2)[1]);
  // Builds that mark no frames are measured by their pixels alone: probes every Nth frame.
  let probeEvery = 0;
  const probesAt = args.indexOf("--probe-every");
  if (probesAt >= 0) probeEvery = Number(args.splice(probesAt, 2)[1]);
  if (!args.length || !(runs > 0) || !(probeEvery >= 0)) {
    console.error("usage: node bench/web_startup.cjs [--runs N] [--probe-every N] DIR...");
    process.exit(2);
  }
  const builds = await Promise.all(args.map(async (dir) => ({ dir, ...(await serve(path.resolve(dir))), runs: [] })));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: "new", args: ["--no-sandbox"] });
  try {
    for (let round = 0; round <= runs; ++round) {
      // Turn by turn, and which build goes first changes every round.
      const order = round % 2 ? [...builds].reverse() : builds;
      for (const build of order) {
        const figures = await measure(browser, build.url, probeEvery);
        if (round === 0) build.cold = figures;
        else build.runs.push(figures);
      }
    }
  } finally {
    await browser.close();
    for (const build of builds) build.server.close();
  }
  const columns = ["firstFrame", "map", "js", "wasm", "wasmReady", "data", "loaded", "mainStarts", "packagedEnd",
    "packagedFiles", "mapFrame"];
  const cell = (value, column) => (Number.isNaN(value) || value === undefined ? "-"
    : column === "mapFrame" ? value.toFixed(2) : String(Math.round(value))).padStart(11);
  console.log("build".padEnd(28) + columns.map((c) => c.padStart(11)).join("") + "   (ms after navigation; mapFrame: median ms of the game's frame on the map)");
  for (const build of builds) {
    const name = path.basename(path.resolve(build.dir));
    console.log((name + " cold").padEnd(28) + columns.map((c) => cell(build.cold[c], c)).join(""));
    console.log((name + " warm median").padEnd(28) + columns.map((c) => cell(median(build.runs.map((r) => r[c])), c)).join(""));
    console.log((name + " warm runs").padEnd(28) + "first " + build.runs.map((r) => Math.round(r.firstFrame)).join(",")
      + "  map " + build.runs.map((r) => Math.round(r.map)).join(","));
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
