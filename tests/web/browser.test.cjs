// The browser build in headless Chromium: the backends' checks page, then the game as a
// player opens it. Needs BUILD_WEB (default build-web) built by `scripts/web --checks`.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { ROOT, SHOTS, withBrowser, waiter } = require("./server.cjs");
const { instrument, untilMap, answerGameServer } = require("./probes.cjs");

const web = withBrowser();
const waitFor = waiter(50);

// A page whose console errors and uncaught exceptions are collected.
async function openPage() {
  const page = await web.browser.newPage();
  await page.setViewport({ width: 760, height: 650 });
  const errors = [];
  page.on("console", (message) => { if (message.type() === "error") errors.push(message.text()); });
  page.on("pageerror", (error) => errors.push(error.message));
  return { page, errors };
}

test("the browser backends pass their checks, and keep cookies and records across a reload", async () => {
  const { page, errors } = await openPage();
  const results = async (phase) => {
    await page.goto(web.base + "checks/?phase=" + phase);
    await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 30000);
    return page.evaluate(() => ZGame.checks.results);
  };
  const failed = (list) => list.filter((r) => !r.ok).map((r) => r.name + ": " + r.detail);

  const written = await results("write");
  assert.deepEqual(failed(written), []);
  assert.ok(written.length >= 18, "every check reported: " + written.map((r) => r.name).join(", "));
  // The record must reach IndexedDB before the page goes.
  await waitFor(page, () => !Module.zestrelStorageBusy(), 10000);
  const read = await results("read");
  assert.deepEqual(failed(read), []);
  assert.deepEqual(read.map((r) => r.name), ["the cookie is there after a reload", "the record is there after a reload",
    "an emptied cookie expires"]);
  // The browser reports the 404 that one check asks for; nothing else may be an error.
  const unexpected = errors.filter((text) => !/status of 404/.test(text));
  assert.deepEqual(unexpected, []);
  assert.ok(errors.length - unexpected.length <= 1, errors.join("\n"));
  await page.close();
});

test("the game starts in the page: splash, rising progress, the map, sound, a resized window, the back key, its page calls and cookies, no console error", async () => {
  const { page, errors } = await openPage();
  const gameServerRequests = await answerGameServer(page);
  await page.evaluateOnNewDocument(instrument);
  // Probes on the way watch the progress bar; the figures are the frames the game marks.
  const { samples, first, map } = await untilMap(page, () => page.goto(web.base),
    { every: 5, loading: () => page.screenshot({ path: path.join(SHOTS, "web_loading.png") }) });
  await page.screenshot({ path: path.join(SHOTS, "web_map.png") });

  assert.ok(first && first.confirmed, "the first marked frame shows the loading screen: " + JSON.stringify(first));
  assert.ok(map && map.confirmed, "the frame marked as the map shows it: " + JSON.stringify(map));
  const bars = samples.filter((s) => s.bar > 0).map((s) => s.bar);
  assert.ok(bars.length >= 2 && Math.max(...bars) > bars[0], "the progress bar grew: " + bars.join(","));
  assert.ok(map.t > first.t);

  // Frame time on the map, without probes.
  await page.evaluate(() => { window.__frames = []; });
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const frames = (await page.evaluate(() => window.__frames)).sort((a, b) => a - b);
  assert.ok(frames.length > 30, "the map keeps animating frames: " + frames.length);
  const median = frames[Math.floor(frames.length / 2)];

  // The game's sound plays through Web Audio (headless Chromium lets it start before a
  // gesture; a desktop browser resumes it on this click).
  assert.ok(await page.evaluate(() => !!(Module.SDL2 && Module.SDL2.audioContext)), "the sound device is open");
  await page.mouse.click(380, 325);
  await waitFor(page, () => Module.SDL2.audioContext.state === "running", 5000);

  // A wider window: the frame keeps the stage's shape and the canvas follows its size.
  await page.setViewport({ width: 1100, height: 600 });
  await waitFor(page, () => Module.canvas.width === 702 && Module.canvas.height === 600, 5000);

  // The back key, from the keyboard and from the page, leaves the game running.
  await page.keyboard.press("Escape");
  await page.evaluate(() => ZGame.backKey());
  await page.evaluate(() => { window.__frames = []; });
  await waitFor(page, () => window.__frames.length > 10, 5000);

  const calls = await page.evaluate(() => ZGame.pageCalls.map((c) => c.name));
  assert.ok(calls.includes("ZGame.startParams"), "the game asked for its start parameters: " + calls.join(", "));
  assert.ok(gameServerRequests.length > 0, "the game reached its server over fetch");
  assert.deepEqual(errors, []);

  const figures = { firstFrameMs: Math.round(first.t), mapMs: Math.round(map.t), medianFrameMs: +median.toFixed(2),
    frames: frames.length, pageCalls: calls, gameServerRequests: [...gameServerRequests] };
  fs.writeFileSync(path.join(ROOT, "web-figures.json"), JSON.stringify(figures, null, 2) + "\n");

  // The load is marked on the page once per browser, under the game's own cookies: a
  // reload finds them and marks nothing again.
  const tracked = () => page.evaluate(() =>
    ZGame.pageCalls.filter((c) => c.name === "liveTracking.trackEvent").map((c) => c.args));
  assert.deepEqual(await tracked(), [[0], [1]]);
  const cookie = await page.evaluate(() => document.cookie);
  assert.match(cookie, /Hubvale\.flash_load_start=sent/);
  assert.match(cookie, /Hubvale\.flash_load_end=sent/);
  // The reload finds the page's files in the browser's cache, as a returning player does.
  // No probes on the way: only the marked frames are read.
  const warm = await untilMap(page, () => page.reload());
  assert.ok(warm.first && warm.first.confirmed && warm.map && warm.map.confirmed && warm.map.t > warm.first.t,
    "the reload drew its frames and the map: " + JSON.stringify({ first: warm.first, map: warm.map }));
  assert.deepEqual(await tracked(), []);
  assert.deepEqual(errors, []);
  Object.assign(figures, { warmFirstFrameMs: Math.round(warm.first.t), warmMapMs: Math.round(warm.map.t) });
  fs.writeFileSync(path.join(ROOT, "web-figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log("web figures: " + JSON.stringify(figures));
  await page.close();
});

test("a level opened from the map takes a swap by mouse: a move is spent, the score rises, the pieces change", async () => {
  const { page, errors } = await openPage();
  await answerGameServer(page);
  await page.goto(web.base + "checks/?phase=level");
  await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 60000);
  const results = await page.evaluate(() => ZGame.checks.results);
  assert.deepEqual(results.filter((r) => !r.ok), []);
  assert.deepEqual(results.map((r) => r.name), ["the level page opens from the map"]);

  const before = await page.evaluate(() => Module.gameCallbacks.levelState());
  assert.ok(before.atRest && before.moves > 0, JSON.stringify(before));
  const swap = await page.evaluate(() => Module.gameCallbacks.levelSwap());
  assert.ok(swap, "the board holds a swap that makes a line");
  // The game gives the cells as shares of its stage, which fills the canvas.
  const rect = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const at = (p) => ({ x: rect.left + p.x * rect.width, y: rect.top + p.y * rect.height });
  const from = at(swap.from);
  const to = at(swap.to);
  await page.screenshot({ path: path.join(SHOTS, "web_level.png") });
  // A drag of the piece most of the way towards its neighbour, as a player swaps, a few
  // frames a step so that the game sees every phase of the touch.
  const pause = () => new Promise((resolve) => setTimeout(resolve, 50));
  await page.mouse.move(from.x, from.y);
  await pause();
  await page.mouse.down();
  await pause();
  for (let i = 1; i <= 4; ++i) {
    await page.mouse.move(from.x + (to.x - from.x) * 0.2 * i, from.y + (to.y - from.y) * 0.2 * i);
    await pause();
  }
  await page.mouse.up();
  await waitFor(page, (moves) => { const s = Module.gameCallbacks.levelState(); return s.atRest && s.moves < moves; },
    15000, before.moves).catch(() => {});
  const after = await page.evaluate(() => Module.gameCallbacks.levelState());
  await page.screenshot({ path: path.join(SHOTS, "web_level_after_swap.png") });
  assert.equal(after.moves, before.moves - 1, "one move spent: " + JSON.stringify({ swap, before: before.moves, after: after.moves }));
  assert.ok(after.score > before.score, "the line scored: " + before.score + " -> " + after.score);
  assert.notDeepEqual(after.types, before.types, "the matched pieces are gone and new ones fell");
  assert.deepEqual(errors, []);
  await page.close();
});

test("a level started from the map reaches the page's analytics function as Base64 JSON and leaves its tracking cookie", async () => {
  const { page } = await openPage();
  await answerGameServer(page);
  // The first level start is tracked once per player: the cookies of the earlier tests' levels go.
  const session = await page.target().createCDPSession();
  await session.send("Network.clearBrowserCookies");
  await page.goto(web.base + "checks/?phase=level");
  await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 60000);
  const messages = await page.evaluate(() =>
    ZGame.pageCalls.filter((c) => c.name === "ZGame.metrics.trackEvtMessage").map((c) => c.args[0]));
  const start = messages.find((m) => m.n === "LevelStart");
  assert.ok(start, JSON.stringify(messages.map((m) => m.n)));
  assert.equal(start.st1, "map");
  assert.equal(start.st3, "1");
  assert.match(start.data, /^[A-Za-z0-9+/]+={0,2}$/);
  const data = JSON.parse(Buffer.from(start.data, "base64").toString("utf8"));
  assert.equal(data.build_number, "1001213");
  assert.equal(data.map, 0);
  assert.ok("isPayer" in data, JSON.stringify(data));
  const tracked = await page.evaluate(() =>
    ZGame.pageCalls.filter((c) => c.name === "liveTracking.trackEvent").map((c) => c.args[0]));
  assert.ok(tracked.includes(2), JSON.stringify(tracked));
  const cookie = await page.evaluate(() => document.cookie);
  assert.match(cookie, /Hubvale\.first_level_start=sent/);

  // Opening the second chapter is marked once, under its own cookie, with its trace line;
  // the third chapter marks nothing.
  const chapterMarks = () => page.evaluate(() =>
    ZGame.pageCalls.filter((c) => c.name === "liveTracking.trackEvent" && c.args[0] === 6).length);
  assert.equal(await page.evaluate(() => Module.gameCallbacks.unlockChapter()), 2);
  assert.equal(await chapterMarks(), 1);
  assert.match(await page.evaluate(() => document.cookie), /Hubvale\.first_chapter_unlocked=sent/);
  assert.ok(await page.evaluate(() => ZGame.pageCalls.some((c) => c.name === "ZGame.utils.trace"
    && c.args[0] === "UNLOCKING 2'nd location")));
  assert.equal(await page.evaluate(() => Module.gameCallbacks.unlockChapter()), 3);
  assert.equal(await chapterMarks(), 1);
  await page.close();
});
