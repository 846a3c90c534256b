// What the browser stage's test files share: the build's folders, a static file server
// for the browser build (on 127.0.0.1 only, with the content types the browser needs:
// application/wasm for streaming compilation) and headless Chromium around a file's tests.
"use strict";
const test = require("node:test");
const http = require("http");
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const ROOT = path.resolve(process.env.BUILD_WEB || "build-web");
const SHOTS = path.join(ROOT, "screenshots");
const BROWSER = process.env.CHROMIUM || "/usr/bin/chromium";
const GAME_SERVER = "https://api.zestrel.example/";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
  ".png": "image/png", ".jpg": "image/jpeg", ".xml": "application/xml", ".txt": "text/plain; charset=utf-8",
};

// `slowly` (seconds): the game's code and start files come in pieces spread over that time,
// as on a slow line.
function serve(root, port = 0, { slowly = 0 } = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, "http://127.0.0.1");
    if (address.pathname === "/echo") {
      const chunks = [];
      request.on("data", (chunk) => chunks.push(chunk));
      request.on("end", () => {
        const body = Buffer.concat(chunks);
        response.writeHead(200, { "Content-Type": "application/json" });
        response.end(JSON.stringify({ length: body.length, last: body.length ? body[body.length - 1] : -1,
          check: request.headers["x-check"] || "", type: request.headers["content-type"] || "",
          text: body.toString("latin1") }));
      });
      return;
    }
    if (address.pathname === "/slow") {
      const timer = setTimeout(() => response.writeHead(200, { "Content-Type": "text/plain" }).end("late"), 2000);
      response.on("close", () => clearTimeout(timer));
      return;
    }
    let file = path.normalize(path.join(base, decodeURIComponent(address.pathname)));
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, "index.html");
    const notFound = () => response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
    fs.stat(file, (error, stats) => {
      if (error || !stats.isFile()) {
        notFound();
        return;
      }
      // Cached as a deployed page is, but checked on every use, so a rebuilt file is never
      // taken from the cache.
      const tag = `"${stats.size}-${stats.mtimeMs}"`;
      const headers = { "Cache-Control": "no-cache", ETag: tag };
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      fs.readFile(file, (failed, bytes) => {
        if (failed) {
          notFound();
          return;
        }
        response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
          "Content-Length": bytes.length, ...headers });
        if (!slowly || ![".wasm", ".data"].includes(path.extname(file))) {
          response.end(bytes);
          return;
        }
        const pieces = 40;
        const size = Math.ceil(bytes.length / pieces);
        let sent = 0;
        const timer = setInterval(() => {
          response.write(bytes.subarray(sent, sent + size));
          sent += size;
          if (sent >= bytes.length) {
            clearInterval(timer);
            response.end();
          }
        }, (slowly * 1000) / pieces);
        response.on("close", () => clearInterval(timer));
      });
    });
  });
  return new Promise((resolve) => {
    server.listen(port, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// Before a file's tests: serves ROOT, runs `started` (given the page server's address) and
// launches Chromium; after them: closes both and runs `stopping`. The returned object holds
// `base` (the page server's address) and `browser` once the tests run.
function withBrowser({ started, stopping } = {}) {
  const context = {};
  let server;
  test.before(async () => {
    fs.mkdirSync(SHOTS, { recursive: true });
    ({ server, url: context.base } = await serve(ROOT));
    if (started) await started(context.base);
    context.browser = await puppeteer.launch({ executablePath: BROWSER, headless: "new", args: ["--no-sandbox"] });
  });
  test.after(async () => {
    if (context.browser) await context.browser.close();
    if (server) server.close();
    if (stopping) await stopping();
  });
  return context;
}

// Waits for a condition in the page, checked every `polling` ms.
function waiter(polling) {
  return (page, predicate, timeout, ...args) => page.waitForFunction(predicate, { timeout, polling }, ...args);
}

// Polls a condition of the test's own process (a relay's log, a server's records) until it
// holds or `seconds` have gone; the condition's last answer.
async function until(condition, seconds) {
  const end = Date.now() + seconds * 1000;
  while (!condition() && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 100));
  return condition();
}

// A click on the canvas at fractions of its size, down and up a few frames apart, as a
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

module.exports = { ROOT, SHOTS, GAME_SERVER, serve, withBrowser, waiter, until, clickCanvas };
