// The stand-ins the page talks to in the browser stage, as scripts/play starts them: the
// social network, the game server (which checks access tokens with it), the store and the
// analytics collector, each over HTTPS under one local CA, in a fresh state folder. The
// browser reaches them through `proxy`, which trusts that CA as the player's browser trusts
// the real services' certificates.
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const https = require("https");
const path = require("path");

const REPO = path.resolve(__dirname, "../..");

async function waitForFile(file, seconds, log) {
  for (let i = 0; i < seconds * 10; ++i) {
    if (fs.existsSync(file) && fs.readFileSync(file, "utf8").trim()) return fs.readFileSync(file, "utf8").trim();
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error("no " + path.basename(file) + " after " + seconds + " s; see " + log);
}

async function startServices(state, origin) {
  fs.rmSync(state, { recursive: true, force: true });
  fs.mkdirSync(state, { recursive: true });
  const children = [];
  const start = async (script, args, portFile) => {
    const log = path.join(state, path.basename(script) + ".log");
    const out = fs.openSync(log, "w");
    const child = spawn(path.join(REPO, "scripts", script), args, { cwd: REPO, stdio: ["ignore", out, out] });
    children.push(child);
    const port = await waitForFile(path.join(state, portFile), 60, log);
    return "https://127.0.0.1:" + port + "/";
  };
  const cors = ["--cors-origin", origin];
  const social = await start("social", ["--state", state, "--port", "0", ...cors], "social-port");
  const server = await start("server", ["--state", state, "--port", "0", "--social-url", social,
    "--social-ca", path.join(state, "ca.pem"), ...cors], "port");
  const store = await start("store-sandbox", ["--state", state, "--port", "0", ...cors], "store-port");
  const collector = await start("collector", ["--state", path.join(state, "collector"), "--ca-state", state,
    "--port", "0"], "collector/port");
  const [login, password] = fs.readFileSync(path.join(state, "social-player"), "utf8").split("\n");
  return {
    social, server, store, collector, login, password,
    ca: fs.readFileSync(path.join(state, "ca.pem")),
    readToken: fs.readFileSync(path.join(state, "collector", "read-token"), "utf8").trim(),
    // Values of the game server's and the social network's own databases.
    query(sql) {
      return execFileSync("sqlite3", [path.join(state, "zestrel-server.db"), sql], { encoding: "utf8" }).trim();
    },
    socialQuery(sql) {
      return execFileSync("sqlite3", [path.join(state, "zestrel-social.db"), sql], { encoding: "utf8" }).trim();
    },
    stop() {
      return Promise.all(children.filter((child) => child.exitCode === null && child.signalCode === null)
        .map((child) => new Promise((resolve) => {
          child.once("exit", resolve);
          child.kill("SIGTERM");
        })));
    },
  };
}

// Hands every request of the page for one of the services (and for the game server under
// the address the game is built with) to the real process, answer and all; `holdMs` (path →
// milliseconds) keeps an answer back, as a slow network does. Each noted request gets its
// status once the service answered, and `delivered` once the page has the answer.
function proxy(page, services, gameServer, noted, holdMs = () => 0) {
  const targets = [[gameServer, services.server, "server"], ...["social", "server", "store", "collector"].map((k) =>
    [services[k], services[k], k])];
  page.on("request", (request) => {
    const url = request.url();
    const target = targets.find(([from]) => url.startsWith(from));
    if (!target) {
      request.continue();
      return;
    }
    const address = new URL(target[1] + url.slice(target[0].length));
    const headers = Object.assign({}, request.headers(), { host: address.host });
    const sent = request.postData();
    const entry = { host: target[2], method: request.method(), url: address.pathname + address.search };
    if (noted) noted.push(entry);
    const forward = https.request(address, { method: request.method(), headers, ca: services.ca }, (answer) => {
      const chunks = [];
      answer.on("data", (chunk) => chunks.push(chunk));
      answer.on("end", () => {
        const body = Buffer.concat(chunks);
        entry.status = answer.statusCode;
        if (/json/.test(answer.headers["content-type"] || "")) entry.answer = body.toString("utf8");
        setTimeout(() => {
          request.respond({ status: answer.statusCode, headers: answer.headers, body });
          entry.delivered = true;
        }, holdMs(address.pathname));
      });
    });
    forward.on("error", (error) => request.respond({ status: 502, body: String(error) }));
    if (sent) forward.write(sent);
    forward.end();
  });
}

// GET of a collector resource with its read token.
function readCollector(services, resource) {
  return new Promise((resolve, reject) => {
    https.get(new URL(resource, services.collector), { ca: services.ca,
      headers: { Authorization: "Bearer " + services.readToken } }, (answer) => {
      let text = "";
      answer.on("data", (chunk) => { text += chunk; });
      answer.on("end", () => resolve(JSON.parse(text)));
    }).on("error", reject);
  });
}

// A tab of the player in a browser context, on the services phase of the checks page with
// its requests noted: the first tab logs in, a later one finds the login the first one left.
// Returns once the player's map is up.
async function openPlayerTab(context, { base, services, tab, errors, requests, waitFor, viewport }) {
  const { GAME_SERVER, SHOTS } = require("./server.cjs");
  const assert = require("node:assert/strict");
  const page = await context.newPage();
  await page.setViewport(viewport || { width: 1000, height: 760 });
  page.on("pageerror", (error) => errors.push(tab + ": " + error.message));
  await page.setRequestInterception(true);
  const noted = [];
  requests.push(noted);
  proxy(page, services, GAME_SERVER, noted);
  const query = new URLSearchParams({ phase: "services", socialUrl: services.social, storeUrl: services.store,
    analyticsUrl: services.collector });
  await page.goto(base + "checks/?" + query);
  const dialog = await Promise.race([
    page.waitForSelector(".social-dialog input[name=login]", { timeout: 60000 }).then(() => true),
    waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 90000).then(() => false),
  ]);
  if (dialog) {
    await page.type(".social-dialog input[name=login]", services.login);
    await page.type(".social-dialog input[name=password]", services.password);
    await page.click(".social-dialog button[data-choice=accept]");
  }
  await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 90000).catch(async (error) => {
    await page.screenshot({ path: path.join(SHOTS, `web_tab_${tab}_stuck.png`) });
    throw new Error(error.message + "\nrequests: " + JSON.stringify(noted.slice(-20)));
  });
  assert.deepEqual((await page.evaluate(() => ZGame.checks.results)).filter((r) => !r.ok), []);
  return page;
}

// The stand-ins in a fresh state folder of the build around a file's tests, and Chromium:
// withBrowser's context, with `services` once the tests run.
function withServices(folder) {
  const { ROOT, withBrowser } = require("./server.cjs");
  const web = withBrowser({
    started: async (base) => { web.services = await startServices(path.join(ROOT, folder), base.replace(/\/$/, "")); },
    stopping: async () => { if (web.services) await web.services.stop(); },
  });
  return web;
}

module.exports = { startServices, proxy, readCollector, openPlayerTab, withServices };
