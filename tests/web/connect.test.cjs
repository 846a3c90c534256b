// A guest of the web variant who connects to the social network from inside the game, in
// headless Chromium against the real stand-ins: a cancelled login leaves him playing, a
// later one logs him in, and what he played as a guest (gold bought, levels won) goes into
// his account once. Needs BUILD_WEB built by `scripts/web --checks` and the native build in
// build/ (the stand-ins' programs).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const { ROOT, SHOTS, GAME_SERVER, withBrowser, waiter, until, clickCanvas } = require("./server.cjs");
const { startServices, proxy } = require("./services.cjs");

const web = withBrowser();
const waitFor = waiter(50);

// Each test has services of its own: the social account starts unknown to the game server.
async function withServices(name, body) {
  const services = await startServices(path.join(ROOT, "connect-state-" + name), web.base.replace(/\/$/, ""));
  try {
    await body(services);
  } finally {
    await services.stop();
  }
}

// A tab of `context` on the game's page; every login the page shows is counted.
async function openTab(context, services, requests) {
  const page = await context.newPage();
  await page.setViewport({ width: 760, height: 650 });
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    window.__logins = 0;
    new MutationObserver((changes) => {
      for (const change of changes)
        for (const node of change.addedNodes)
          if (node.classList && node.classList.contains("social-dialog") && node.querySelector("input[name=login]"))
            ++window.__logins;
    }).observe(document, { childList: true, subtree: true });
  });
  await page.setRequestInterception(true);
  proxy(page, services, GAME_SERVER, requests);
  return page;
}

function recent(requests) {
  return "\nrequests: " + JSON.stringify(requests.slice(-15).map((r) => [r.method, r.url, r.status]));
}

const logins = (page) => page.evaluate(() => window.__logins);
const player = (page) => page.evaluate(() => Module.gameCallbacks.player());
const user = async (page) => (await page.evaluate(() => Module.gameCallbacks.mapFriends())).user;

// Opens the game and answers its login at the start: "cancel" plays as the browser's guest,
// "accept" logs in. Resolves once the map is up.
async function start(page, services, requests, answer) {
  const query = new URLSearchParams({ phase: "services", socialUrl: services.social, storeUrl: services.store,
    analyticsUrl: services.collector });
  await page.goto(web.base + "checks/?" + query);
  await page.waitForSelector(".social-dialog input[name=login]", { timeout: 60000 });
  if (answer === "accept") {
    await page.type(".social-dialog input[name=login]", services.login);
    await page.type(".social-dialog input[name=password]", services.password);
  }
  await page.click(`.social-dialog button[data-choice=${answer}]`);
  await mapUp(page, requests, "web_connect_start_stuck");
}

async function mapUp(page, requests, stuck) {
  await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 90000).catch(async (error) => {
    await page.screenshot({ path: path.join(SHOTS, stuck + ".png") });
    throw new Error(error.message + recent(requests));
  });
  assert.deepEqual((await page.evaluate(() => ZGame.checks.results)).filter((r) => !r.ok), []);
}

async function closePopups(page) {
  await page.evaluate(() => Module.gameCallbacks.hidePopups());
  await waitFor(page, () => Module.gameCallbacks.popupsShown() === 0, 15000);
}

// The level popup of the guest's next level and its friends strip's Connect, clicked.
async function clickConnect(page) {
  await closePopups(page);
  await waitFor(page, () => Module.gameCallbacks.openLevelPopup(), 15000);
  await waitFor(page, () => Module.gameCallbacks.stripConnectButton() !== null, 15000);
  await clickCanvas(page, await page.evaluate(() => Module.gameCallbacks.stripConnectButton()));
  await page.waitForSelector(".social-dialog input[name=login]", { timeout: 30000 });
}

// The login of a Connect, filled in and sent; resolves once the account's map is up.
async function logIn(page, services, requests, shot) {
  await page.type(".social-dialog input[name=login]", services.login);
  await page.type(".social-dialog input[name=password]", services.password);
  await page.click(".social-dialog button[data-choice=accept]");
  await waitFor(page, () => /^[0-9]+$/.test(Module.gameCallbacks.mapFriends().user) && !Module.gameCallbacks.waiting(),
    60000).catch(async (error) => {
    await page.screenshot({ path: path.join(SHOTS, shot + "_stuck.png") });
    throw new Error(error.message + recent(requests));
  });
}

test("a guest who cancels the login of a Connect plays on, and a later Connect logs him in", async () => {
  await withServices("cancel", async (services) => {
    const context = await web.browser.createBrowserContext();
    const requests = [];
    const page = await openTab(context, services, requests);
    await start(page, services, requests, "cancel");
    const guest = await user(page);
    assert.match(guest, /^-[0-9]+$/, "a guest's id");
    assert.equal(await logins(page), 1);

    // The strip's Connect shows the login once, behind the game's please-wait overlay.
    await clickConnect(page);
    assert.equal(await page.evaluate(() => Module.gameCallbacks.waiting()), true, "the game waits for the login");
    await page.screenshot({ path: path.join(SHOTS, "web_connect_login.png") });
    await page.click(".social-dialog button[data-choice=cancel]");
    // Cancelled: the wait ends and the guest plays on where he was.
    await waitFor(page, () => !Module.gameCallbacks.waiting(), 20000).catch(async (error) => {
      await page.screenshot({ path: path.join(SHOTS, "web_connect_cancel_stuck.png") });
      throw new Error(error.message + ": logins shown " + JSON.stringify(await logins(page)));
    });
    assert.equal(await page.$(".social-dialog"), null, "no login left on the page");
    assert.equal(await user(page), guest, "still the guest");
    await waitFor(page, () => Module.gameCallbacks.stripConnectButton() !== null, 15000);
    await page.screenshot({ path: path.join(SHOTS, "web_connect_declined.png") });
    assert.equal(await logins(page), 2, "the login was not shown again");

    // A later Connect shows the login again, and logging in there plays as the account.
    await clickCanvas(page, await page.evaluate(() => Module.gameCallbacks.stripConnectButton()));
    await page.waitForSelector(".social-dialog input[name=login]", { timeout: 30000 });
    assert.equal(await logins(page), 3);
    await logIn(page, services, requests, "web_connect_after_cancel");
    const account = services.socialQuery("SELECT user_id FROM accounts WHERE login = 'player'");
    assert.equal(await user(page), account);
    assert.equal(await logins(page), 3, "logged in with one login");
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});

test("what a guest played goes into his account when he connects, once", async () => {
  await withServices("merge", async (services) => {
    const account = services.socialQuery("SELECT user_id FROM accounts WHERE login = 'player'");
    const stored = (id, column) => Number(services.query(`SELECT ${column} FROM users WHERE user_id = '${id}'`));
    const score = (id) => services.query(`SELECT CAST(score AS INTEGER) || ':' || earned FROM scores WHERE user_id = '${id}' AND stage = 1`);

    // The account has played elsewhere before.
    const elsewhere = await web.browser.createBrowserContext();
    const away = await openTab(elsewhere, services, []);
    await start(away, services, [], "accept");
    assert.equal(await user(away), account);
    const accountGold = stored(account, "ingame_money");
    assert.equal(stored(account, "level"), 0);
    await elsewhere.close();

    // In another browser a guest buys gold in the gold shop and wins the first level.
    const context = await web.browser.createBrowserContext();
    const requests = [];
    const page = await openTab(context, services, requests);
    await start(page, services, requests, "cancel");
    const guest = await user(page);
    assert.match(guest, /^-[0-9]+$/);
    const before = await player(page);
    await waitFor(page, () => Module.gameCallbacks.showGoldShop(), 15000);
    await waitFor(page, () => Module.gameCallbacks.goldShopButton("gold_pack_55") !== null, 15000);
    await clickCanvas(page, await page.evaluate(() => Module.gameCallbacks.goldShopButton("gold_pack_55")));
    await waitFor(page, (gold) => Module.gameCallbacks.player().gold === gold, 30000, before.gold + 55).catch((error) => {
      throw new Error(error.message + recent(requests));
    });
    await closePopups(page);
    assert.equal(await page.evaluate(() => Module.gameCallbacks.winLevel(1, 4321, 3)), 1);
    const guestGold = before.gold + 55;
    await until(() => stored(guest, "level") === 1 && score(guest) === "4321:3" && stored(guest, "ingame_money") === guestGold,
      30);
    assert.deepEqual([stored(guest, "ingame_money"), stored(guest, "level"), score(guest)], [guestGold, 1, "4321:3"],
      "the guest's play is saved under his id" + recent(requests));

    // He connects from the level popup: the account has his gold and his level.
    await clickConnect(page);
    await logIn(page, services, requests, "web_connect_merge");
    assert.equal(await user(page), account);
    const merged = await player(page);
    assert.equal(merged.gold, accountGold + guestGold, JSON.stringify({ accountGold, guestGold, merged }));
    assert.equal(merged.bar, String(merged.gold), "the map bar shows it");
    assert.deepEqual([stored(account, "ingame_money"), stored(account, "level"), score(account)],
      [accountGold + guestGold, 1, "4321:3"]);
    assert.equal(stored(guest, "ingame_money"), 0, "the guest's gold went, not copied");
    await closePopups(page);
    await page.screenshot({ path: path.join(SHOTS, "web_connect_merged_map.png") });
    const merges = () => requests.filter((r) => r.method === "POST" && /\/merge-user/.test(r.url) && r.status === 200);
    assert.equal(merges().length, 1, "merged once" + recent(requests));

    // A reload plays as the account again, and counts nothing twice.
    await page.reload();
    await mapUp(page, requests, "web_connect_reload_stuck");
    assert.equal(await user(page), account);
    assert.equal((await player(page)).gold, accountGold + guestGold);
    assert.equal(merges().length, 1, "no merge at the reload" + recent(requests));

    // A new tab of that browser: the same guest, who has nothing left to bring, connects
    // again, and the account stays as it was.
    const tab = await openTab(context, services, requests);
    await start(tab, services, requests, "cancel");
    assert.equal(await user(tab), guest);
    await clickConnect(tab);
    await logIn(tab, services, requests, "web_connect_second_login");
    assert.equal((await player(tab)).gold, accountGold + guestGold);
    assert.deepEqual([stored(account, "ingame_money"), stored(account, "level"), score(account)],
      [accountGold + guestGold, 1, "4321:3"]);
    assert.deepEqual([...page.errors, ...tab.errors], []);
    await context.close();
  });
});
