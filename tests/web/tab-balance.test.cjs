// Two tabs of one player against the real stand-ins: gold bought in one shows in the other
// once the player brings it to the front, and an item bought in a tab whose balance is out of
// date is judged by the server's, both ways. Needs BUILD_WEB built by `scripts/web --checks`
// and the native build in build/ (the stand-ins' programs).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const { SHOTS, waiter, until, clickCanvas } = require("./server.cjs");
const { openPlayerTab, withServices } = require("./services.cjs");

const web = withServices("tab-balance-state");
const waitFor = waiter(100);

test("a tab brought to the front shows the gold another tab bought, and the server judges what a tab buys", async () => {
  const services = web.services;
  const context = await web.browser.createBrowserContext();
  const errors = [];
  const requests = [];
  const open = (tab) => openPlayerTab(context, { base: web.base, services, tab, errors, requests, waitFor });
  // The first visit registers the player; he then holds 5 gold.
  const visit = await open("visit");
  const user = (await visit.evaluate(() => Module.gameCallbacks.mapFriends())).user;
  await visit.close();
  const storedGold = () => Number(services.query(`SELECT ingame_money FROM users WHERE user_id = '${user}'`));
  const setGold = (gold) => services.query(`UPDATE users SET ingame_money = ${gold} WHERE user_id = '${user}'`);
  setGold(5);
  const first = await open("first");
  const second = await open("second");
  const player = (page) => page.evaluate(() => Module.gameCallbacks.player());
  assert.equal((await player(first)).gold, 5);

  // Gold bought in the second tab. (A tab in the background gets no frames.)
  await second.bringToFront();
  await waitFor(second, () => Module.gameCallbacks.showGoldShop(), 15000);
  await waitFor(second, () => Module.gameCallbacks.goldShopButton("gold_pack_55") !== null, 15000);
  await clickCanvas(second, await second.evaluate(() => Module.gameCallbacks.goldShopButton("gold_pack_55")));
  assert.ok(await until(() => storedGold() === 60, 30), "the second tab's gold was credited");
  await waitFor(second, () => Module.gameCallbacks.player().gold === 60, 10000);

  // The first tab, brought back, shows what the server holds before the player does anything.
  await first.bringToFront();
  await waitFor(first, () => Module.gameCallbacks.player().gold === 60, 15000).catch(async () => {
    await first.screenshot({ path: path.join(SHOTS, "web_tab_balance_stale.png") });
    assert.fail("the first tab shows " + JSON.stringify(await player(first)) + ", the server holds " + storedGold());
  });
  assert.equal((await player(first)).bar, "60", "its map bar too");
  await first.screenshot({ path: path.join(SHOTS, "web_tab_balance_brought_to_front.png") });

  // A booster of 10 gold, bought there as the player clicks: charged by the server.
  const buyBooster = async () => {
    await waitFor(first, () => Module.gameCallbacks.showBoosterShop("additional_moves_5"), 15000);
    await waitFor(first, () => Module.gameCallbacks.boosterBuyButton() !== null, 15000);
    await clickCanvas(first, await first.evaluate(() => Module.gameCallbacks.boosterBuyButton()));
  };
  // Each signed request is answered twice: the digest's challenge, then the answer.
  const charges = () => requests[1].filter((r) => r.method === "POST" && /\/products/.test(r.url) && r.status !== 401).length;
  await buyBooster();
  assert.ok(await until(() => storedGold() === 50, 30), "the booster was charged: " + storedGold());
  await waitFor(first, () => Module.gameCallbacks.player().gold === 50 && Module.gameCallbacks.popupsShown() === 0, 15000);

  // The copy says enough, the server holds too little: it refuses, and the gold shop opens
  // with what the player does hold.
  setGold(3);
  await buyBooster();
  await waitFor(first, () => Module.gameCallbacks.shown("goldShop"), 15000).catch(async () => {
    await first.screenshot({ path: path.join(SHOTS, "web_tab_balance_refused_stuck.png") });
    assert.fail("no gold shop; purchase failed shown: " + await first.evaluate(() => Module.gameCallbacks.shown("failed")));
  });
  assert.equal(await first.evaluate(() => Module.gameCallbacks.shown("failed")), false);
  assert.equal(storedGold(), 3, "nothing charged");
  await waitFor(first, () => Module.gameCallbacks.player().gold === 3, 15000);
  await first.screenshot({ path: path.join(SHOTS, "web_tab_balance_refused.png") });
  await first.evaluate(() => Module.gameCallbacks.hidePopups());
  await waitFor(first, () => Module.gameCallbacks.popupsShown() === 0, 15000);

  // The tab's copy, left behind by a change it did not hear of, says too little: the server
  // holds enough, and charges it.
  setGold(100);
  const before = charges();
  await buyBooster();
  assert.ok(await until(() => storedGold() === 90, 30), "charged from what the server holds: " + storedGold());
  await waitFor(first, () => Module.gameCallbacks.player().gold === 90 && Module.gameCallbacks.popupsShown() === 0, 15000);
  assert.equal(await first.evaluate(() => Module.gameCallbacks.shown("goldShop")), false);
  assert.equal(charges(), before + 1);
  assert.deepEqual(errors, []);
  await context.close();
});
