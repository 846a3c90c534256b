// The page's code download: the player waits for all of it before the first frame, so it
// must not grow past its budget unnoticed. Needs BUILD_WEB (default build-web) built by
// `scripts/web`; the checks page's own, larger build beside it does not count.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const { ROOT } = require("./server.cjs");

// 3,013,033 bytes at the last raise, when confirmed requests and purchases came in.
const WASM_BUDGET = 3100000;

test("the page's wasm stays within its download budget", () => {
  const wasm = path.join(ROOT, "zestrel.wasm");
  assert.ok(fs.existsSync(wasm), "no page build at " + wasm);
  const size = fs.statSync(wasm).size;
  assert.ok(size <= WASM_BUDGET, `${wasm} is ${size} bytes, over the budget of ${WASM_BUDGET}`);
});
