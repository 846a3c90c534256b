// The page around the game in headless Chromium: a browser without WebGL is told in words,
// a slow line's loading line counts the download, the social network's request dialogs come
// one at a time and say what they send, and a guest's map makes no request the page knows
// will fail, no console line every second and asks for no font the page does not ship.
// Needs BUILD_WEB built by `scripts/web --checks`.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const puppeteer = require("puppeteer-core");
const fs = require("fs");
const { ROOT, SHOTS, serve, withBrowser, waiter } = require("./server.cjs");
const { answerGameServer } = require("./probes.cjs");

const web = withBrowser();
const waitFor = waiter(50);
const SIZES = [[1000, 760], [760, 600]];
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test("without WebGL the page says in words that this browser can't draw the game, and why", async () => {
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: "new",
    args: ["--no-sandbox", "--disable-webgl", "--disable-3d-apis"] });
  try {
    for (const [width, height] of SIZES) {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      await answerGameServer(page);
      await page.goto(web.base);
      const said = () => page.evaluate(() => document.getElementById("status").textContent);
      await waitFor(page, () => /can't draw the game/.test(document.getElementById("status").textContent), 60000)
        .catch(async (error) => { throw new Error(error.message + ": the page says \"" + (await said()) + "\""); });
      assert.match(await said(), /WebGL/, "it says why");
      // Nothing later takes the words away.
      await pause(1500);
      assert.match(await said(), /can't draw the game/);
      const box = await page.evaluate(() => {
        const r = document.getElementById("status").getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      });
      assert.ok(box.left >= 0 && box.right <= width && box.top >= 0 && box.bottom <= height, "the words are in the window: "
        + JSON.stringify(box));
      await page.screenshot({ path: path.join(SHOTS, `web_no_webgl_${width}x${height}.png`) });
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

// The loading line while the game downloads on a slow line: the code and the start files,
// served in pieces over seconds, counted together up to their whole, never back.
test("on a slow line the loading line says how far the download has come, up to its whole", async () => {
  const { server, url } = await serve(ROOT, 0, { slowly: 8 });
  const page = await web.browser.newPage();
  try {
    await page.setViewport({ width: 760, height: 600 });
    await page.evaluateOnNewDocument(() => {
      window.__lines = [];
      new MutationObserver(() => {
        const line = document.getElementById("status");
        const text = line ? line.textContent : "";
        if (text !== window.__lines[window.__lines.length - 1]) window.__lines.push(text);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(url);
    const counting = /^Downloading the game: (\d+\.\d) of (\d+\.\d) MB \((\d+)%\)$/;
    await waitFor(page, (pattern) => window.__lines.some((t) => new RegExp(pattern).test(t) && /\((4|5|6)\d%\)/.test(t)),
      60000, counting.source);
    await page.screenshot({ path: path.join(SHOTS, "web_loading_slow_line_760x600.png") });
    await waitFor(page, () => window.__lines.some((t) => /\(100%\)/.test(t)), 90000).catch(async (error) => {
      throw new Error(error.message + ": " + JSON.stringify(await page.evaluate(() => window.__lines)));
    });
    const lines = await page.evaluate(() => window.__lines);
    const counts = lines.map((t) => counting.exec(t)).filter(Boolean).map((m) => m.slice(1).map(Number));
    const whole = ["zestrel.wasm", "zestrel.data"].reduce((sum, name) => sum + fs.statSync(path.join(ROOT, name)).size, 0);
    assert.ok(counts.length >= 8, "the line moves as the bytes come: " + JSON.stringify(lines));
    for (let i = 0; i < counts.length; ++i) {
      assert.equal(counts[i][1], +(whole / 1048576).toFixed(1), "the whole is the code and the files: " + lines[i]);
      if (i > 0) assert.ok(counts[i][0] >= counts[i - 1][0] && counts[i][2] >= counts[i - 1][2], "never back: " + JSON.stringify(lines));
    }
    assert.deepEqual(counts[counts.length - 1], [+(whole / 1048576).toFixed(1), +(whole / 1048576).toFixed(1), 100]);
    assert.ok(counts.some((c) => c[2] > 5 && c[2] < 95), "a share on the way: " + JSON.stringify(lines));
  } finally {
    await page.close();
    server.close();
  }
});

// The page's social stand-in without the game: the test answers the network's dialog calls.
async function socialPage(width, height) {
  const page = await web.browser.newPage();
  await page.setViewport({ width, height });
  const sent = [];
  await page.setRequestInterception(true);
  page.on("request", (request) => {
    const address = new URL(request.url());
    if (address.pathname.endsWith("/zestrel.js")) {
      request.respond({ status: 200, contentType: "text/javascript", body: "" });
    } else if (address.pathname.startsWith("/social/dialog/")) {
      const body = JSON.parse(request.postData());
      sent.push(body);
      request.respond({ status: 200, contentType: "application/json",
        body: JSON.stringify(body.choice === "accept" ? { request: "r" + sent.length, to: body.to.split(",") } : { cancelled: true }) });
    } else {
      request.continue();
    }
  });
  await page.goto(web.base + "?socialUrl=" + encodeURIComponent(web.base + "social/"));
  await waitFor(page, () => window.FB && FB.standIn, 10000);
  return { page, sent };
}

for (const [width, height] of SIZES) {
  test(`at ${width}x${height} a request to 120 friends asks in three dialogs, one at a time, each saying what it sends`, async () => {
    const { page, sent } = await socialPage(width, height);
    // As the game asks for a long list: batches of 50, one dialog call after another.
    await page.evaluate(() => {
      window.__answers = [];
      const ids = Array.from({ length: 120 }, (_, i) => String(7000 + i));
      for (let from = 0; from < ids.length; from += 50)
        FB.ui({ method: "apprequests", message: "Come and play!", to: ids.slice(from, from + 50).join(",") },
          (answer) => window.__answers.push(answer));
    });
    const dialogs = () => page.evaluate(() => Array.from(document.querySelectorAll(".social-dialog")).map((d) => d.textContent));
    const expected = [["50", "2 more requests follow"], ["50", "One more request follows"], ["20", null]];
    for (let i = 0; i < expected.length; ++i) {
      const [friends, follows] = expected[i];
      await waitFor(page, (n) => window.__answers.length === n && document.querySelectorAll(".social-dialog").length > 0, 5000, i);
      const shown = await dialogs();
      assert.equal(shown.length, 1, "one dialog at a time: " + JSON.stringify(shown));
      assert.match(shown[0], /Send a request/);
      assert.match(shown[0], /Come and play!/);
      assert.match(shown[0], new RegExp("It goes to " + friends + " friends\\."), shown[0]);
      if (follows) assert.match(shown[0], new RegExp(follows), shown[0]);
      else assert.doesNotMatch(shown[0], /follow/, shown[0]);
      if (i === 0) await page.screenshot({ path: path.join(SHOTS, `web_social_request_${width}x${height}.png`) });
      // The second is cancelled; the others are sent.
      await page.click(`.social-dialog button[data-choice=${i === 1 ? "cancel" : "accept"}]`);
    }
    await waitFor(page, () => window.__answers.length === 3, 5000);
    assert.equal((await dialogs()).length, 0);
    assert.deepEqual(sent.map((body) => [body.choice, body.to.split(",").length]), [["accept", 50], ["cancel", 50], ["accept", 20]]);
    assert.deepEqual(sent.map((body) => body.to.split(",")[0]), ["7000", "7050", "7100"], "the batches in order");
    const answers = await page.evaluate(() => window.__answers);
    assert.equal(answers[1].error_code, 4201, "the cancelled one reports the cancel");
    await page.close();
  });
}

test("a guest's map makes no request the page knows will fail, no console line every second and no font warning", async () => {
  const page = await web.browser.newPage();
  await page.setViewport({ width: 760, height: 650 });
  const failed = [];
  const lines = [];
  await answerGameServer(page);
  page.on("requestfailed", (request) => failed.push(request.method() + " " + request.url() + " " + (request.failure() || {}).errorText));
  page.on("response", (response) => {
    if (response.status() >= 400) failed.push(response.status() + " " + response.request().method() + " " + response.url());
  });
  page.on("console", (message) => lines.push(message.text()));
  await page.goto(web.base);
  await waitFor(page, () => performance.getEntriesByType("mark").some((m) => m.name === "zestrel-map"), 90000);
  // Long enough for the reachability probe's period twice over.
  const from = lines.length;
  await pause(25000);
  assert.deepEqual(failed, []);
  // The page ships the game's Roboto faces; a font it does not ship is never asked for.
  assert.deepEqual(lines.filter((line) => /FontRegistry/.test(line)), [], "font warnings");
  const counts = {};
  for (const line of lines.slice(from)) counts[line] = (counts[line] || 0) + 1;
  const repeated = Object.entries(counts).filter(([, n]) => n >= 5);
  assert.deepEqual(repeated, [], "lines that come again and again");
  await page.close();
});
