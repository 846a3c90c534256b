// The page's side of a gold purchase: the game calls ZGame.interactions.purchaseFBItem; the
// page buys from the store (the store sandbox named by the start parameter "storeUrl") and
// hands the outcome, with the store's signed receipt, to the game's "purchaseCompleted".
"use strict";
(function () {
  function answer(outcome) {
    const callbacks = window.Module && Module.gameCallbacks;
    if (callbacks && callbacks.purchaseCompleted) callbacks.purchaseCompleted(outcome);
  }
  function storeUrl() {
    const params = new URLSearchParams(window.location.search);
    const url = params.get("storeUrl") || "";
    return url.startsWith("https://") ? url.replace(/\/?$/, "/") : "";
  }
  // The player signed in on the page's social network; else this browser's guest of the game
  // server, whose id the game keeps in its cookie.
  function owner() {
    try {
      const auth = window.FB && FB.getAuthResponse && FB.getAuthResponse();
      if (auth && auth.userID) return String(auth.userID);
    } catch (error) { /* the library's own trouble: the page's record answers */ }
    const user = sessionStorage.getItem("socialUser");
    if (user) return user;
    const guest = document.cookie.split(";").map(function (pair) { return pair.trim().split("="); })
      .find(function (pair) { return pair[0] === "zestrelGuestId"; });
    return guest && /^-[0-9]+$/.test(guest[1]) ? guest[1] : "";
  }
  window.ZGame = window.ZGame || {};
  ZGame.interactions = ZGame.interactions || {};
  ZGame.interactions.purchaseFBItem = function (productId, quantity, unused, level) {
    if (ZGame.pageCalls) ZGame.pageCalls.push({ name: "ZGame.interactions.purchaseFBItem", args: [productId, quantity, unused, level] });
    const url = storeUrl();
    if (!url) {
      answer({ outcome: "failure", productId: productId, message: "no store on this page" });
      return;
    }
    fetch(url + "v1/purchase", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      // The receipt names who pays, so that only his game can be credited with it.
      body: JSON.stringify({ store: "web", productId: String(productId), owner: owner() }),
    })
      .then(function (response) { return response.json(); })
      .then(function (reply) {
        answer({ outcome: reply.outcome === "success" ? "success" : reply.outcome === "cancel" ? "cancel" : "failure",
          productId: reply.productId || productId, receipt: reply.receipt, message: reply.message || "" });
      })
      .catch(function (error) { answer({ outcome: "failure", productId: productId, message: String(error) }); });
  };
})();
