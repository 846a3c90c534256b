// The web variant in headless Chromium against the real stand-ins: a player logs in to the
// social network on the page, sees his friends on the map, buys gold in the gold shop
// through the page's purchase function and opens the second chapter. Needs BUILD_WEB built
// by `scripts/web --checks` and the native build in build/ (the stand-ins' programs).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { ROOT, SHOTS, GAME_SERVER, withBrowser, waiter, clickCanvas } = require("./server.cjs");
const { startServices, proxy, readCollector } = require("./services.cjs");

let services;
const web = withBrowser({
  started: async (base) => { services = await startServices(path.join(ROOT, "services-state"), base.replace(/\/$/, "")); },
  stopping: async () => { if (services) await services.stop(); },
});
const waitFor = waiter(100);

// Polls a condition of this process (the relay's log, the server's records) until it holds.
async function until(condition, seconds) {
  const end = Date.now() + seconds * 1000;
  while (!condition() && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 100));
  return condition();
}

test("a player logs in on the page, sees his friends on the map, buys gold once in the shop and opens the second chapter", async () => {
  const page = await web.browser.newPage();
  await page.setViewport({ width: 760, height: 650 });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const log = [];
  page.on("console", (message) => log.push(message.type() + " " + message.text()));
  await page.setRequestInterception(true);
  const requests = [];
  // The login's answer takes longer than the game's wait between status checks, and the
  // friends' scores of a level come while its popup is already open.
  proxy(page, services, GAME_SERVER, requests, (at) => (at === "/oauth/login" ? 2500 : /highscores/.test(at) ? 2000 : 0));
  const recent = () => "\nrequests: " + JSON.stringify(requests.slice(-20).map((r) => [r.method, r.url, r.status]))
    + "\nlog: " + log.slice(-20).join("\n");
  // The seeded friends who play have been on the map for a while: each stands at a level.
  const me = services.socialQuery("SELECT user_id FROM accounts WHERE login = 'player'");
  const friends = services.socialQuery(`SELECT f.friend_id FROM friendships f JOIN accounts a ON a.user_id = f.friend_id
    WHERE f.user_id = '${me}' AND a.plays = 1 ORDER BY f.friend_id`).split("\n").filter(Boolean);
  assert.ok(friends.length > 0, "the seeded player has friends who play");
  services.query(friends.map((id, i) => `INSERT INTO users (user_id, ha1, firstname, level) VALUES ('${id}', '-', 'F${i}',
    ${1 + (i % 6)});`).join(" "));
  const query = new URLSearchParams({ phase: "services", socialUrl: services.social, storeUrl: services.store,
    analyticsUrl: services.collector });
  await page.goto(web.base + "checks/?" + query);

  // The page's login dialog, as the player fills it in.
  await page.waitForSelector(".social-dialog input[name=login]", { timeout: 60000 });
  await page.type(".social-dialog input[name=login]", services.login);
  await page.type(".social-dialog input[name=password]", services.password);
  await page.screenshot({ path: path.join(SHOTS, "web_social_login.png") });
  await page.click(".social-dialog button[data-choice=accept]");
  await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 90000).catch(async (error) => {
    await page.screenshot({ path: path.join(SHOTS, "web_login_stuck.png") });
    throw new Error(error.message + recent());
  });
  assert.deepEqual((await page.evaluate(() => ZGame.checks.results)).filter((r) => !r.ok), []);
  assert.equal((await page.$$(".social-dialog")).length, 0, "the player is asked to log in once");

  // The player's own data came from the game server, under his digest.
  const { user, avatars } = await page.evaluate(() => Module.gameCallbacks.mapFriends());
  assert.match(user, /^[0-9]+$/, "a social id, not a guest's");
  const dataRequests = requests.filter((r) => r.method === "GET" && r.url.startsWith(`/v0.3/user/${user}/?`));
  assert.ok(dataRequests.some((r) => r.status === 200), "the player's data was answered" + recent());
  const storedGold = () => Number(services.query(`SELECT ingame_money FROM users WHERE user_id = '${user}'`));
  const before = await page.evaluate(() => Module.gameCallbacks.player());
  assert.equal(before.gold, storedGold(), "the game shows the gold the server holds");

  // His friends who play stand on the map with their pictures from the social network.
  assert.equal(user, me);
  const withPicture = () => page.evaluate(() => Module.gameCallbacks.mapFriends().avatars.filter((a) => a.visible && a.picture));
  await waitFor(page, () => Module.gameCallbacks.mapFriends().avatars.filter((a) => a.visible && a.picture).length >= 4, 30000)
    .catch(async (error) => {
      await page.screenshot({ path: path.join(SHOTS, "web_map_friends_stuck.png") });
      const now = await page.evaluate(() => Module.gameCallbacks.mapFriends().avatars);
      fs.writeFileSync(path.join(ROOT, "services-requests.json"), JSON.stringify(requests, null, 1));
      throw new Error(error.message + "\navatars: " + JSON.stringify({ avatars, now }) + recent());
    });
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const shown = await withPicture();
  const friendsShown = shown.filter((a) => friends.includes(a.id));
  assert.ok(friendsShown.length >= 3, JSON.stringify({ shown, friends }));
  assert.ok(shown.every((a) => a.id === user || friends.includes(a.id)), JSON.stringify({ shown, friends }));
  assert.ok(requests.some((r) => r.host === "social" && /picture/.test(r.url) && r.status === 200), "pictures from the stand-in");
  await page.screenshot({ path: path.join(SHOTS, "web_map_friends.png") });

  // The level popup opened before its friends' scores have come stands in the middle of the
  // game, and stays there when they arrive.
  const scoresBefore = requests.filter((r) => /highscores/.test(r.url)).length;
  await waitFor(page, () => Module.gameCallbacks.openLevelPopup(), 15000);
  await waitFor(page, () => Module.gameCallbacks.levelPopupBox() !== null, 15000);
  const waiting = await page.evaluate(() => Module.gameCallbacks.levelPopupBox());
  const scores = () => requests.filter((r) => /highscores/.test(r.url)).slice(scoresBefore);
  assert.ok(scores().length > 0 && scores().every((r) => !r.delivered), "the popup was open before its scores came: "
    + JSON.stringify(scores()));
  await page.screenshot({ path: path.join(SHOTS, "web_level_popup_scores_on_their_way.png") });
  assert.ok(await until(() => scores().some((r) => r.delivered && r.status === 200), 15), "the scores came" + recent());
  await new Promise((resolve) => setTimeout(resolve, 2500));
  const arrived = await page.evaluate(() => Module.gameCallbacks.levelPopupBox());
  await page.screenshot({ path: path.join(SHOTS, "web_level_popup_scores_arrived.png") });
  for (const box of [waiting, arrived]) {
    assert.ok(box && box.x >= 0 && box.x + box.width <= box.stageWidth
      && Math.abs(box.x + box.width / 2 - box.stageWidth / 2) <= 30, "in the middle: " + JSON.stringify({ waiting, arrived }));
  }
  assert.ok(Math.abs(waiting.popupX - arrived.popupX) <= 1, JSON.stringify({ waiting, arrived }));
  await page.evaluate(() => Module.gameCallbacks.hidePopups());

  // Gold from the gold shop, clicked as the player clicks: the page buys from the store,
  // the store signs the sale, and the game server credits it once.
  await waitFor(page, () => Module.gameCallbacks.showGoldShop(), 15000);
  await waitFor(page, () => Module.gameCallbacks.goldShopButton("gold_pack_55") !== null, 15000);
  const button = await page.evaluate(() => Module.gameCallbacks.goldShopButton("gold_pack_55"));
  await clickCanvas(page, button);
  const credits = () => requests.filter((r) => r.method === "POST" && /^\/v0\.3\/user\/[^/]+\/products/.test(r.url));
  if (!await until(() => credits().some((r) => r.status), 30)) {
    await page.screenshot({ path: path.join(SHOTS, "web_gold_shop_stuck.png") });
    assert.fail("the receipt went to the server: " + JSON.stringify(button) + recent());
  }
  const sales = requests.filter((r) => r.host === "store" && r.method === "POST" && r.url === "/v1/purchase");
  assert.equal(sales.length, 1, JSON.stringify(sales));
  const store = JSON.parse(sales[0].answer);
  assert.equal(store.outcome, "success", JSON.stringify(store));
  assert.match(String(store.receipt && store.receipt.signature), /^[0-9a-f]{64}$/, "a signed receipt: " + JSON.stringify(store));
  const credit = credits()[0];
  assert.equal(credit.status, 200, JSON.stringify(credit));
  await waitFor(page, (gold) => Module.gameCallbacks.player().gold > gold, 10000, before.gold);
  const bought = await page.evaluate(() => Module.gameCallbacks.player());
  assert.deepEqual(await page.evaluate(() => ZGame.pageCalls.filter((c) => c.name === "ZGame.interactions.purchaseFBItem")
    .map((c) => c.args[0])), ["gold_pack_55"]);
  assert.equal(bought.gold, before.gold + 55, JSON.stringify({ before, bought }));
  assert.equal(bought.bar, String(bought.gold), "the map bar shows the new balance");
  assert.equal(storedGold(), bought.gold, "the server credited what the game shows");
  assert.equal(JSON.parse(credit.answer).properties.ingameMoney, bought.gold, "and answered so: " + credit.answer);
  assert.equal(services.query("SELECT COUNT(*) FROM store_receipts"), "1");
  await waitFor(page, () => Module.gameCallbacks.showGoldShop(), 15000);
  await waitFor(page, () => Module.gameCallbacks.goldShopButton("gold_pack_55") !== null, 15000).catch(async (error) => {
    await page.screenshot({ path: path.join(SHOTS, "web_gold_shop_stuck.png") });
    throw error;
  });
  await page.screenshot({ path: path.join(SHOTS, "web_gold_shop_after_purchase.png") });

  // The same receipt handed over again is refused, and nothing is credited twice.
  const sent = credits().length;
  await page.evaluate((reply) => Module.gameCallbacks.purchaseCompleted({ outcome: "success", productId: reply.productId,
    receipt: reply.receipt, message: "" }), store);
  assert.ok(await until(() => credits().slice(sent).some((r) => r.status), 15), "the replay went out" + recent());
  const replay = credits().slice(sent);
  assert.equal(replay.length, 1, JSON.stringify(replay));
  assert.equal(replay[0].status, 409, JSON.stringify(replay[0]));
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal(storedGold(), bought.gold, "nothing credited twice");
  assert.equal((await page.evaluate(() => Module.gameCallbacks.player())).gold, bought.gold);

  // The second chapter is marked on the page once, under its cookie, and kept by the server.
  const chapterMarks = () => page.evaluate(() =>
    ZGame.pageCalls.filter((c) => c.name === "liveTracking.trackEvent" && c.args[0] === 6).length);
  await page.evaluate(() => Module.gameCallbacks.unlockChapter());
  assert.equal(await chapterMarks(), 1);
  assert.match(await page.evaluate(() => document.cookie), /Hubvale\.first_chapter_unlocked=sent/);
  assert.ok(await until(() => services.query(`SELECT unlocked_locations FROM users WHERE user_id = '${user}'`) === "2", 15),
    "the server holds the second chapter" + recent());

  // The page's analytics reached the collector.
  const events = (await readCollector(services, "v1/events")).events.filter((e) => e.channel === "web");
  assert.ok(events.some((e) => e.n === "ChapterUnlock" && e.st3 === "2"), JSON.stringify(events.map((e) => e.n)));

  // A reload signs in as the same player with the secret the page kept: no second
  // registration, and the server answers for the player's own data.
  // (each signed request is answered twice: the digest's challenge, then the answer)
  const registrations = () => requests.filter((r) => r.method === "POST" && r.url.startsWith(`/v0.3/user/${user}/?`)
    && r.status !== 401);
  assert.equal(registrations().length, 1, "registered once: " + JSON.stringify(registrations()));
  const sentBefore = requests.length;
  await page.reload();
  await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 90000);
  assert.equal((await page.evaluate(() => Module.gameCallbacks.mapFriends())).user, user);
  const again = requests.slice(sentBefore);
  assert.ok(again.some((r) => r.method === "GET" && r.url.startsWith(`/v0.3/user/${user}/?`) && r.status === 200),
    "the player's data was answered after the reload" + recent());
  assert.equal(registrations().length, 1, "no registration after the reload" + recent());
  assert.equal(Number(services.query(`SELECT unlocked_locations FROM users WHERE user_id = '${user}'`)), 2,
    "the player's progress is still his");
  assert.deepEqual(errors, []);
  await page.close();
});

test("two tabs of one player: gold bought in one is charged and shown in the other at its next purchase", async () => {
  // One browser, so both tabs share the login and the secret the page keeps.
  const context = await web.browser.createBrowserContext();
  const errors = [];
  const requests = [];
  const open = async (tab) => {
    const page = await context.newPage();
    await page.setViewport({ width: 1000, height: 760 });
    page.on("pageerror", (error) => errors.push(tab + ": " + error.message));
    await page.setRequestInterception(true);
    const noted = [];
    requests.push(noted);
    proxy(page, services, GAME_SERVER, noted);
    const query = new URLSearchParams({ phase: "services", socialUrl: services.social, storeUrl: services.store,
      analyticsUrl: services.collector });
    await page.goto(web.base + "checks/?" + query);
    // The first tab logs in; the second finds the login the first one left.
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
      await page.screenshot({ path: path.join(SHOTS, `web_two_tabs_${tab}_stuck.png`) });
      throw new Error(error.message + "\nrequests: " + JSON.stringify(noted.slice(-20)));
    });
    assert.deepEqual((await page.evaluate(() => ZGame.checks.results)).filter((r) => !r.ok), []);
    return page;
  };
  const first = await open("first");
  const second = await open("second");
  const player = (page) => page.evaluate(() => Module.gameCallbacks.player());
  const user = (await first.evaluate(() => Module.gameCallbacks.mapFriends())).user;
  assert.equal((await second.evaluate(() => Module.gameCallbacks.mapFriends())).user, user, "one player in both tabs");
  const storedGold = () => Number(services.query(`SELECT ingame_money FROM users WHERE user_id = '${user}'`));
  const start = storedGold();
  assert.equal((await player(first)).gold, start);

  // Gold bought in the second tab. (A tab in the background gets no frames: each is brought
  // to the front as the player clicks into it.)
  await second.bringToFront();
  await waitFor(second, () => Module.gameCallbacks.showGoldShop(), 15000);
  await waitFor(second, () => Module.gameCallbacks.goldShopButton("gold_pack_55") !== null, 15000);
  await clickCanvas(second, await second.evaluate(() => Module.gameCallbacks.goldShopButton("gold_pack_55")));
  assert.ok(await until(() => storedGold() === start + 55, 30), "the second tab's gold was credited");
  await waitFor(second, (gold) => Module.gameCallbacks.player().gold === gold, 10000, start + 55);

  // A booster bought in the first tab, which loaded before that purchase: charged from what
  // the server holds, and the tab then shows it.
  await first.bringToFront();
  await waitFor(first, () => Module.gameCallbacks.showBoosterShop("additional_moves_5"), 15000);
  await waitFor(first, () => Module.gameCallbacks.boosterBuyButton() !== null, 15000);
  await clickCanvas(first, await first.evaluate(() => Module.gameCallbacks.boosterBuyButton()));
  const price = 10;
  assert.ok(await until(() => storedGold() === start + 55 - price, 30), "the booster was charged once: "
    + JSON.stringify(requests[0].slice(-10)));
  await waitFor(first, (gold) => Module.gameCallbacks.player().gold === gold, 15000, start + 55 - price).catch(async () => {
    assert.fail("the first tab shows " + JSON.stringify(await player(first)) + ", the server holds " + storedGold());
  });
  assert.equal((await player(first)).bar, String(start + 55 - price), "its map bar too");
  await waitFor(first, () => Module.gameCallbacks.popupsShown() === 0, 15000);
  await first.screenshot({ path: path.join(SHOTS, "web_two_tabs_first_after_purchase.png") });
  await second.bringToFront();
  await waitFor(second, () => Module.gameCallbacks.popupsShown() === 0, 15000);
  await second.screenshot({ path: path.join(SHOTS, "web_two_tabs_second_after_purchase.png") });
  // Neither tab's writes were refused for good: every signed request was answered at last.
  for (const noted of requests)
    assert.deepEqual(noted.filter((r) => r.host === "server" && r.status === 403), []);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a guest who closes the login plays on as a guest of the game server, and a reload brings the same guest back", async () => {
  // A browser of his own: no login and no cookie of the other player's.
  const context = await web.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1000, height: 760 });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.setRequestInterception(true);
  const requests = [];
  proxy(page, services, GAME_SERVER, requests);
  const query = new URLSearchParams({ phase: "services", socialUrl: services.social, storeUrl: services.store,
    analyticsUrl: services.collector });
  const openAndCancel = async () => {
    await page.goto(web.base + "checks/?" + query);
    await page.waitForSelector(".social-dialog button[data-choice=cancel]", { timeout: 60000 });
    await page.click(".social-dialog button[data-choice=cancel]");
    await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 90000).catch(async (error) => {
      await page.screenshot({ path: path.join(SHOTS, "web_guest_stuck.png") });
      throw new Error(error.message + "\nrequests: " + JSON.stringify(requests.slice(-20)));
    });
    assert.deepEqual((await page.evaluate(() => ZGame.checks.results)).filter((r) => !r.ok), []);
    return (await page.evaluate(() => Module.gameCallbacks.mapFriends())).user;
  };

  const guest = await openAndCancel();
  assert.match(guest, /^-[0-9]+$/, "a guest's id");
  assert.equal(services.query(`SELECT COUNT(*) FROM users WHERE user_id = '${guest}'`), "1", "the server knows the guest");
  await page.evaluate(() => Module.gameCallbacks.unlockChapter());
  assert.ok(await until(() => services.query(`SELECT unlocked_locations FROM users WHERE user_id = '${guest}'`) === "2", 15),
    "the guest's progress is saved: " + JSON.stringify(requests.slice(-10)));
  await page.screenshot({ path: path.join(SHOTS, "web_guest.png") });

  const registrations = requests.filter((r) => r.method === "POST" && r.url.includes(guest) && r.status === 200).length;
  assert.equal(await openAndCancel(), guest, "the same guest after a reload");
  assert.equal(requests.filter((r) => r.method === "POST" && r.url.includes(guest) && r.status === 200).length,
    registrations, "registered once");
  assert.equal((await page.evaluate(() => Module.gameCallbacks.player())).chapters, 2, "and his progress with him");
  await page.screenshot({ path: path.join(SHOTS, "web_guest_after_reload.png") });
  assert.deepEqual(errors, []);
  await context.close();
});
