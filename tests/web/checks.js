// The page side of the browser checks: functions for the game to call, and the report.
(function () {
  "use strict";
  let echoes = 0;
  ZGame.checks = {
    results: null,
    origin: function () { return window.location.origin + "/"; },
    echo: function () { ++echoes; return Array.prototype.slice.call(arguments); },
    echoCount: function () { return echoes; },
    raise: function (text) { throw new Error(text); },
    callGame: function (name, value) {
      try {
        return Module.gameCallbacks[name](value);
      } catch (error) {
        return { error: String(error.message || error) };
      }
    },
    report: function (results) { ZGame.checks.results = results; },
  };
})();
