// The world map's zoom buttons in headless Chromium, clicked as a guest clicks them in a
// large and a small window: the map zooms out and is drawn, the other button comes, and
// back again with the first pin wholly in view; a pin then opens its level popup, its
// preview going. Needs BUILD_WEB built by `scripts/web --checks`.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const { SHOTS, withBrowser, waiter, clickCanvas } = require("./server.cjs");
const { instrument, answerGameServer } = require("./probes.cjs");

const web = withBrowser();
const waitFor = waiter(50);

// The map is drawn: the probes of the frames from now on see its grass, not a black stage.
async function drawn(page) {
  await page.evaluate(() => { window.__samples = []; window.__probeEvery = 1; });
  await waitFor(page, () => window.__samples.some((s) => window.__onMap(s)), 10000).catch(async () => {
    assert.fail("the map is not drawn: " + JSON.stringify(await page.evaluate(() => window.__samples.slice(-3))));
  });
  await page.evaluate(() => { window.__probeEvery = 0; });
}

for (const [width, height] of [[1000, 760], [760, 600]]) {
  test(`at ${width}x${height} the magnifier zooms the map out, its twin zooms it back, and a pin opens its level`, async () => {
    const page = await web.browser.newPage();
    await page.setViewport({ width, height });
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await answerGameServer(page);
    await page.evaluateOnNewDocument(instrument);
    await page.evaluateOnNewDocument(() => { window.__probeEvery = 0; });
    await page.goto(web.base + "checks/?phase=map");
    await waitFor(page, () => window.ZGame && ZGame.checks && ZGame.checks.results, 90000);
    assert.deepEqual((await page.evaluate(() => ZGame.checks.results)).filter((r) => !r.ok), []);
    const zoom = () => page.evaluate(() => Module.gameCallbacks.mapZoom());
    const firstPin = () => page.evaluate(() => Module.gameCallbacks.mapPin(1));
    // The first pin stands wholly inside the window's left edge.
    const expectFirstPinInView = async (when) => {
      const pin = await firstPin();
      assert.ok(pin && pin.left >= 0 && pin.right <= 1, when + ": " + JSON.stringify(pin));
    };
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await expectFirstPinInView("at the first show");
    const start = await zoom();
    assert.ok(start.zoomOut && !start.zoomIn && start.scale === start.near, JSON.stringify(start));
    // The magnifier sits in the stage's bottom right corner.
    assert.ok(start.zoomOut.x * start.stageWidth > start.stageWidth - 60
      && start.zoomOut.y * start.stageHeight > start.stageHeight - 60, JSON.stringify(start));

    await clickCanvas(page, start.zoomOut);
    await waitFor(page, () => Module.gameCallbacks.mapZoom().zoomIn !== null, 10000).catch(async () => {
      await page.screenshot({ path: path.join(SHOTS, `web_map_zoom_stuck_${width}x${height}.png`) });
      assert.fail("no zoom-in button came: " + JSON.stringify(await zoom()));
    });
    const out = await zoom();
    assert.ok(out.scale === out.far && out.far < out.near && out.covers && out.zoomOut === null, JSON.stringify(out));
    await drawn(page);
    await page.screenshot({ path: path.join(SHOTS, `web_map_zoomed_out_${width}x${height}.png`) });

    await clickCanvas(page, out.zoomIn);
    await waitFor(page, () => Module.gameCallbacks.mapZoom().zoomOut !== null, 10000);
    const back = await zoom();
    assert.ok(back.scale === back.near && back.covers && back.zoomIn === null, JSON.stringify(back));
    await drawn(page);
    // The edge spring has come to rest.
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await page.screenshot({ path: path.join(SHOTS, `web_map_zoomed_back_in_${width}x${height}.png`) });
    await expectFirstPinInView("zoomed out and back");

    // The guest's first level, where the map stands: the pointer on its pin shows the preview,
    // the click opens the popup, and the preview goes.
    const pin = await firstPin();
    assert.ok(pin, "the first pin shows");
    const rect = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    await page.mouse.move(rect.left + pin.x * rect.width, rect.top + pin.y * rect.height, { steps: 4 });
    await waitFor(page, () => Module.gameCallbacks.mapPreviewShown(), 10000);
    await clickCanvas(page, pin);
    await waitFor(page, () => Module.gameCallbacks.levelPopupOpen(), 10000);
    await waitFor(page, () => !Module.gameCallbacks.mapPreviewShown(), 5000).catch(async () => {
      await page.screenshot({ path: path.join(SHOTS, `web_map_preview_stays_${width}x${height}.png`) });
      assert.fail("the level's preview stays over its popup");
    });
    await page.screenshot({ path: path.join(SHOTS, `web_map_pin_after_zoom_${width}x${height}.png`) });

    assert.deepEqual(errors, []);
    await page.close();
  });
}
