// `scripts/play --browser` as a newcomer runs it: the page it serves, opened at the address it
// prints in Chromium trusting the certificate as it says, reaches the services it started
// with nothing in between: the player logs in, sees his friends, buys gold and his progress
// is saved. Then `scripts/play --join` connects a second device as the second player, his
// friend. Needs BUILD_WEB built by `scripts/web --checks` (its checks page reads the game's
// state) and the native build in build/.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { ROOT, SHOTS, waiter, clickCanvas } = require("./server.cjs");
const { readCollector } = require("./services.cjs");

const REPO = path.resolve(__dirname, "../..");
const STATE = path.join(ROOT, "play-state");
const waitFor = waiter(100);

// Runs scripts/play with these arguments; `printed` resolves with its output once a line
// matches `until`.
function play(args, until) {
  const env = Object.assign({}, process.env, { ZESTREL_WEB_BUILD: ROOT, SDL_AUDIODRIVER: "dummy" });
  delete env.DISPLAY;
  delete env.WAYLAND_DISPLAY;
  delete env.ZESTREL_SOCIAL_LOGIN;
  delete env.ZESTREL_SOCIAL_PASSWORD;
  const child = spawn(path.join(REPO, "scripts", "play"), args, { cwd: REPO, env, detached: true });
  let output = "";
  const printed = new Promise((resolve, reject) => {
    const take = (chunk) => {
      output += chunk;
      if (until && until.test(output)) resolve(output);
    };
    child.stdout.on("data", take);
    child.stderr.on("data", take);
    child.on("exit", (code) => (until ? reject(new Error("scripts/play ended (" + code + "):\n" + output.slice(-3000)))
      : resolve({ code, output })));
  });
  return { child, printed, output: () => output };
}

// The events the collector scripts/play started holds, read back with its read token.
async function collectedEvents() {
  const collector = path.join(STATE, "collector-state");
  const read = (file) => fs.readFileSync(file, "utf8").trim();
  return (await readCollector({ collector: "https://127.0.0.1:" + read(path.join(collector, "port")) + "/",
    ca: read(path.join(STATE, "server-state", "ca.pem")), readToken: read(path.join(collector, "read-token")) },
  "v1/events")).events;
}

const query = (db, sql) => execFileSync("sqlite3", [path.join(STATE, "server-state", db), sql], { encoding: "utf8" }).trim();

test("the page of scripts/play --browser plays against its services, and scripts/play --join connects the second player", async (t) => {
  fs.rmSync(STATE, { recursive: true, force: true });
  fs.mkdirSync(SHOTS, { recursive: true });
  const services = play(["--browser", "--state", STATE], /Ctrl-C ends/);
  t.after(() => {
    if (services.child.exitCode === null) process.kill(-services.child.pid, "SIGTERM");
  });
  const printed = await services.printed;
  const address = printed.match(/the game's page is at (\S+)/)[1];
  const command = printed.match(/^ {2}chromium (.*) '(\S+)'$/m);
  assert.ok(command, "it says how to open the page: " + printed.slice(-1000));
  assert.equal(command[2], address);
  const key = command[1].match(/--ignore-certificate-errors-spki-list=(\S+)/)[1];
  const [login, password] = fs.readFileSync(path.join(STATE, "server-state", "social-player"), "utf8").split("\n");

  // Its own profile, as the printed command has it; the checks page of the same build reads
  // the game's state.
  const profile = fs.mkdtempSync(path.join(ROOT, "play-profile-"));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: "new",
    args: ["--no-sandbox", "--user-data-dir=" + profile, "--ignore-certificate-errors-spki-list=" + key] });
  t.after(() => browser.close());
  const page = await browser.newPage();
  await page.setViewport({ width: 760, height: 650 });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const failures = [];
  page.on("requestfailed", (request) => failures.push(request.url() + " " + request.failure().errorText));
  const url = new URL(address);
  await page.goto(url.origin + "/checks/" + url.search + "&phase=services");
  await page.waitForSelector(".social-dialog input[name=login]", { timeout: 60000 });
  await page.type(".social-dialog input[name=login]", login);
  await page.type(".social-dialog input[name=password]", password);
  await page.click(".social-dialog button[data-choice=accept]");
  await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 120000).catch(async (error) => {
    await page.screenshot({ path: path.join(SHOTS, "play_browser_stuck.png") });
    throw new Error(error.message + "\nfailed requests: " + failures.join("\n"));
  });
  assert.deepEqual((await page.evaluate(() => ZGame.checks.results)).filter((r) => !r.ok), []);

  // The player is the social network's, with his data from the game server on this machine.
  const { user } = await page.evaluate(() => Module.gameCallbacks.mapFriends());
  const me = query("zestrel-social.db", `SELECT user_id FROM accounts WHERE login = '${login}'`);
  assert.equal(user, me);
  assert.equal(query("zestrel-server.db", `SELECT COUNT(*) FROM users WHERE user_id = '${user}'`), "1");
  // His seeded friends stand on the map with their pictures.
  await waitFor(page, () => Module.gameCallbacks.mapFriends().avatars.filter((a) => a.visible && a.picture
    && a.id !== Module.gameCallbacks.mapFriends().user).length >= 3, 30000).catch(async (error) => {
    await page.screenshot({ path: path.join(SHOTS, "play_browser_map_stuck.png") });
    throw new Error(error.message + "\navatars: " + JSON.stringify(await page.evaluate(() => Module.gameCallbacks.mapFriends())));
  });
  await page.screenshot({ path: path.join(SHOTS, "play_browser_map.png") });


  // Gold from the shop: sold by the store sandbox, credited by the game server.
  const storedGold = () => Number(query("zestrel-server.db", `SELECT ingame_money FROM users WHERE user_id = '${user}'`));
  const before = storedGold();
  await waitFor(page, () => Module.gameCallbacks.showGoldShop(), 15000);
  await waitFor(page, () => Module.gameCallbacks.goldShopButton("gold_pack_55") !== null, 15000);
  await clickCanvas(page, await page.evaluate(() => Module.gameCallbacks.goldShopButton("gold_pack_55")));
  await waitFor(page, (gold) => Module.gameCallbacks.player().gold === gold, 30000, before + 55).catch(async (error) => {
    await page.screenshot({ path: path.join(SHOTS, "play_browser_shop_stuck.png") });
    throw new Error(error.message + "\nfailed requests: " + failures.join("\n"));
  });
  assert.equal(storedGold(), before + 55);
  await page.screenshot({ path: path.join(SHOTS, "play_browser_shop.png") });
  await page.evaluate(() => Module.gameCallbacks.hidePopups());

  // His progress is saved on the game server.
  const chapters = () => query("zestrel-server.db", `SELECT unlocked_locations FROM users WHERE user_id = '${user}'`);
  await page.evaluate(() => Module.gameCallbacks.unlockChapter());
  for (let i = 0; i < 150 && chapters() !== "2"; ++i) await new Promise((resolve) => setTimeout(resolve, 100));
  assert.equal(chapters(), "2", "the second chapter is kept by the server");
  // The page's analytics reached the collector.
  const unlocked = async () => (await collectedEvents()).some((e) => e.channel === "web" && e.n === "ChapterUnlock"
    && e.st3 === "2");
  for (let i = 0; i < 150 && !(await unlocked()); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
  assert.ok(await unlocked(), "the page's events reach the collector: "
    + JSON.stringify((await collectedEvents()).map((e) => e.channel + " " + e.n)));
  // (a probe the game cancels counts as none)
  assert.deepEqual(failures.filter((failure) => !/ERR_ABORTED$/.test(failure)), []);
  assert.deepEqual(errors, []);

  // A second device joins the running services and connects as the second player.
  const second = query("zestrel-social.db", "SELECT user_id FROM accounts WHERE login = 'second'");
  assert.match(second, /^[0-9]+$/, "the second player is there");
  assert.equal(query("zestrel-social.db", `SELECT COUNT(*) FROM friendships WHERE user_id = '${me}' AND friend_id = '${second}'`
    + ` OR user_id = '${second}' AND friend_id = '${me}'`), "2", "a friend of the first");
  const touches = path.join(ROOT, "play-connect.txt");
  fs.writeFileSync(touches, CONNECT_TOUCHES);
  const join = play(["--state", STATE, "--join", "--headless", "--frames", "1000000", "--touch-script", touches]);
  const registered = () => query("zestrel-server.db", `SELECT COUNT(*) FROM users WHERE user_id = '${second}'`) === "1";
  let ended = null;
  join.printed.then((result) => { ended = result; });
  while (!registered() && ended === null) await new Promise((resolve) => setTimeout(resolve, 200));
  if (ended === null) process.kill(-join.child.pid, "SIGTERM");
  assert.ok(registered(), "the second player registered with the game server: " + join.output().slice(-3000));
  assert.ok(fs.existsSync(path.join(STATE, "second-device")), "the second device keeps its records in STATE/second-device");
});

// Connect on the mobile start page (stage units of the 640x1136 headless surface), pressed
// once the page is up.
const CONNECT_TOUCHES = "240 began 160 320\n246 ended 160 320\n";
