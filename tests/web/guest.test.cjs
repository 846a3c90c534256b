// A guest of the page in headless Chromium against the real stand-ins, each in a fresh
// browser profile: the browser's Back while his first level is being entered stays on the
// page and asks whether to quit once the level shows, at a large and a small window; and his
// map, opened at the address scripts/play --browser gives, asks nothing that fails, probes
// the game server no more often than the probe's period and writes no console line again
// and again. Needs BUILD_WEB built by `scripts/web --checks` and the native build in build/
// (the stand-ins' programs).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const { SHOTS, GAME_SERVER, waiter, clickCanvas } = require("./server.cjs");
const { proxy, withServices } = require("./services.cjs");
const { instrument } = require("./probes.cjs");

const web = withServices("guest-state");
const waitFor = waiter(50);
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The connectivity probe's period, seconds.
const PROBE_PERIOD = 10;

async function guestTab(width, height, requests) {
  const context = await web.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height });
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.setRequestInterception(true);
  proxy(page, web.services, GAME_SERVER, requests);
  return { context, page };
}

for (const [width, height] of [[1000, 760], [760, 600]]) {
  test(`at ${width}x${height} the browser's Back while the first level is being entered asks to quit it once it shows, the page staying`, async () => {
    const requests = [];
    const { context, page } = await guestTab(width, height, requests);
    await page.evaluateOnNewDocument(instrument);
    await page.evaluateOnNewDocument(() => {
      window.__probeEvery = 0;
      // Whether a level showed when each Back reached the page, before the page's own handler.
      window.__backs = [];
      window.addEventListener("popstate", () => {
        const game = window.Module && Module.gameCallbacks;
        window.__backs.push(game && game.levelState ? game.levelState().level : "no game");
      });
    });
    await page.goto(web.base + "checks/?phase=map");
    await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 90000);
    assert.deepEqual((await page.evaluate(() => ZGame.checks.results)).filter((r) => !r.ok), []);
    const state = () => page.evaluate(() => Module.gameCallbacks.levelState());

    // Pin 1, then Play on its popup: the real game server gave the new guest his lives.
    await clickCanvas(page, await page.evaluate(() => Module.gameCallbacks.mapPin(1)));
    await waitFor(page, () => Module.gameCallbacks.levelPopupPlay() !== null, 15000);
    const address = page.url();
    await clickCanvas(page, await page.evaluate(() => Module.gameCallbacks.levelPopupPlay()));
    await pause(300);
    await page.evaluate(() => history.back());
    // A page that went back has no game left to ask.
    const asked = await waitFor(page, () => !window.Module || Module.gameCallbacks.levelState().quitNo !== null, 60000)
      .then(() => true, () => false);
    if (page.url() !== address) assert.fail("the page left for " + page.url());
    if (!asked) {
      await page.screenshot({ path: path.join(SHOTS, `web_back_while_entering_lost_${width}x${height}.png`) });
      assert.fail("no quit question came: " + JSON.stringify(await state()));
    }
    assert.deepEqual(await page.evaluate(() => window.__backs), [false], "one Back, taken while the level was on its way");
    assert.equal(page.url(), address, "the page stayed");
    const question = await state();
    assert.ok(question.level && question.popups === 1, "the level with one question over it: " + JSON.stringify(question));
    // The page shows the level under the question, not a blank frame.
    await page.evaluate(() => { window.__samples = []; window.__probeEvery = 1; });
    await waitFor(page, () => window.__samples.length > 3, 10000);
    const sample = (await page.evaluate(() => window.__samples)).pop();
    assert.ok(sample.middle[0] + sample.middle[1] + sample.middle[2] > 30, "drawn: " + JSON.stringify(sample));
    await page.evaluate(() => { window.__probeEvery = 0; });
    await page.screenshot({ path: path.join(SHOTS, `web_back_while_entering_${width}x${height}.png`) });

    // No: the player stays in the level, and the kept Back asks no second time.
    await clickCanvas(page, question.quitNo);
    await waitFor(page, () => Module.gameCallbacks.levelState().popups === 0, 15000);
    for (let i = 0; i < 20; ++i) {
      const now = await state();
      assert.ok(now.level && !now.quitAsked, "after No, still in the level and not asked again: " + JSON.stringify(now));
      await pause(100);
    }
    assert.equal(page.url(), address);
    await page.screenshot({ path: path.join(SHOTS, `web_back_while_entering_stayed_${width}x${height}.png`) });
    assert.deepEqual(page.errors, []);
    await context.close();
  });
}

test("a guest's map against the real game server asks nothing that fails, probes it once a period and repeats no console line", async () => {
  const requests = [];
  const { context, page } = await guestTab(1000, 760, requests);
  const failed = [];
  const probes = [];
  const lines = [];
  page.on("request", (request) => {
    if (request.url().endsWith("/crossdomain.xml")) probes.push(Date.now());
  });
  page.on("requestfailed", (request) => failed.push(request.method() + " " + request.url() + " "
    + (request.failure() || {}).errorText));
  page.on("response", (response) => {
    // The digest's challenge: the run's first request to the game server goes without one.
    const challenge = response.status() === 401 && response.headers()["www-authenticate"];
    if (response.status() >= 400 && !challenge) failed.push(response.status() + " " + response.request().method() + " " + response.url());
  });
  page.on("console", (message) => lines.push(message.text()));
  const services = web.services;
  // As scripts/play --browser opens it; the guest cancels the login it offers.
  const query = new URLSearchParams({ RESThost: services.server, socialUrl: services.social, storeUrl: services.store,
    analyticsUrl: services.collector });
  await page.goto(web.base + "?" + query);
  await page.waitForSelector(".social-dialog button[data-choice=cancel]", { timeout: 60000 });
  await page.click(".social-dialog button[data-choice=cancel]");
  await waitFor(page, () => performance.getEntriesByType("mark").some((m) => m.name === "zestrel-map"), 90000);
  const from = lines.length;
  // Long enough for the probe's period twice over, the window made smaller halfway.
  await pause(1.25 * PROBE_PERIOD * 1000);
  await page.screenshot({ path: path.join(SHOTS, "web_guest_map_real_server_1000x760.png") });
  await page.setViewport({ width: 760, height: 600 });
  await pause(1.25 * PROBE_PERIOD * 1000);
  await page.screenshot({ path: path.join(SHOTS, "web_guest_map_real_server_760x600.png") });

  assert.deepEqual(failed, []);
  assert.ok(probes.length >= 3, "the game server is probed at the start and then once a period: " + probes.length);
  const gaps = probes.slice(1).map((at, i) => (at - probes[i]) / 1000);
  assert.ok(gaps.every((gap) => gap > PROBE_PERIOD - 1), "probes a period apart, seconds: " + gaps.join(", "));
  assert.ok(requests.some((r) => r.url === "/crossdomain.xml" && r.status === 200), "the server answered the probe");
  const counts = {};
  for (const line of lines.slice(from)) counts[line] = (counts[line] || 0) + 1;
  assert.deepEqual(Object.entries(counts).filter(([, n]) => n >= 5), [], "lines that come again and again");
  assert.deepEqual(page.errors, []);
  await context.close();
});
