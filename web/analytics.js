// The page's analytics function: the game hands it one message per event ({s, n, st1, st2,
// st3, l, v, data}, data being Base64 of the event's JSON). Each message is noted in
// ZGame.pageCalls and, when the page names a collector (the start parameter analyticsUrl,
// over HTTPS or on this machine), posted to it in order, each with its own event id.
(function () {
  "use strict";
  const address = new URLSearchParams(window.location.search).get("analyticsUrl") || "";
  function collector(url) {
    try {
      const parsed = new URL(url);
      const local = parsed.hostname === "127.0.0.1" || parsed.hostname === "localhost";
      if (parsed.protocol === "https:" || (local && parsed.protocol === "http:"))
        return parsed.href.endsWith("/") ? parsed.href : parsed.href + "/";
    } catch (error) {
      // no collector
    }
    return "";
  }
  function randomId() {
    const bytes = new Uint8Array(16);
    window.crypto.getRandomValues(bytes);
    return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
  }
  const target = collector(address);
  const session = randomId();
  let sequence = 0;
  let queue = Promise.resolve();

  window.ZGame = window.ZGame || { pageCalls: [] };
  ZGame.metrics = {
    sent: 0,
    trackEvtMessage: function (message) {
      ZGame.pageCalls.push({ name: "ZGame.metrics.trackEvtMessage", args: [message] });
      if (ZGame.pageCalls.length > 500) ZGame.pageCalls.shift();
      if (!target || !message || typeof message !== "object") return;
      const body = JSON.stringify({ id: randomId(), session: session, seq: ++sequence, channel: "web", message: message });
      queue = queue.then(function () {
        return fetch(target + "v1/events", { method: "POST", headers: { "Content-Type": "application/json" }, body: body,
          keepalive: true })
          .then(function (answer) { if (answer.ok) ZGame.metrics.sent += 1; })
          .catch(function () { /* an event the collector does not take is lost */ });
      });
    },
  };
})();
