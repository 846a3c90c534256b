// The page side of the game's social calls. Where the page holds no social-network library
// and names a social network with the start parameter socialUrl (the local stand-in), a
// small library of the same shape talks to it. The game calls ZGame.social with typed
// arguments and is answered through its registered functions, each answer carrying the id
// of the request it answers. Nothing the game hands over is ever evaluated as script.
(function () {
  "use strict";
  const query = new URLSearchParams(window.location.search);
  const base = (query.get("socialUrl") || "").replace(/\/?$/, "/");
  const fields = "id,first_name,last_name,currency,friends,invitable_friends,email,gender,locale,picture";
  function game() { return (window.Module && Module.gameCallbacks) || {}; }

  function post(path, body) {
    return fetch(base + path, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) })
      .then(function (answer) { return answer.json().catch(function () { return { error: { message: "no answer" } }; }); })
      .catch(function (error) { return { error: { message: String(error) } }; });
  }

  // Dialogs show one at a time, the next when the one before is answered: two at once would
  // stand exactly on top of each other and the first answer would seem to do nothing.
  const waiting = [];
  let showing = null;
  // The request on show says how many more wait behind it (a long list of friends is asked
  // in several requests).
  function tellWhatFollows() {
    const follows = showing && showing.dataset.kind === "apprequests" && showing.querySelector(".follows");
    if (!follows) return;
    const more = waiting.filter(function (box) { return box.dataset.kind === "apprequests"; }).length;
    follows.textContent = more === 0 ? "" : more === 1 ? "One more request follows, to further friends."
      : more + " more requests follow, to further friends.";
  }
  function showNext() {
    showing = waiting.shift() || null;
    if (!showing) return;
    tellWhatFollows();
    document.body.appendChild(showing);
  }
  // A dialog on the page: its texts go in as text, never as markup. `notes` are further
  // lines under the text.
  function ask(title, text, okLabel, onChoice, notes, kind) {
    const box = document.createElement("div");
    box.className = "social-dialog";
    box.dataset.kind = kind || "";
    box.setAttribute("role", "dialog");
    const heading = document.createElement("h2");
    heading.textContent = title;
    const body = document.createElement("p");
    body.textContent = text;
    box.appendChild(heading);
    box.appendChild(body);
    (notes || []).forEach(function (line) {
      const note = document.createElement("p");
      note.className = "note";
      note.textContent = line;
      box.appendChild(note);
    });
    const follows = document.createElement("p");
    follows.className = "note follows";
    box.appendChild(follows);
    const form = document.createElement("div");
    box.appendChild(form);
    [[okLabel, "accept"], ["Cancel", "cancel"]].forEach(function (pair) {
      const button = document.createElement("button");
      button.textContent = pair[0];
      button.dataset.choice = pair[1];
      button.addEventListener("click", function () {
        box.remove();
        onChoice(pair[1], form);
        showNext();
      });
      box.appendChild(button);
    });
    waiting.push(box);
    if (showing) tellWhatFollows();
    else showNext();
    return form;
  }

  // What a request dialog sends: to how many friends.
  function recipientsNote(request) {
    const friends = String(request.to || "").split(",").filter(function (id) { return id.trim() !== ""; }).length;
    if (friends === 0) return [];
    return ["It goes to " + friends + (friends === 1 ? " friend." : " friends.")];
  }

  function standIn() {
    let token = sessionStorage.getItem("socialToken") || "";
    let user = sessionStorage.getItem("socialUser") || "";
    // The player closed the login: as the network's own library, the status is "unknown"
    // until a login shows again.
    let declined = false;
    // The login on its way: a status asked for meanwhile waits for it, or the game would
    // take the player for logged out and ask him to log in a second time.
    let pending = null;
    const status = function () {
      if (token) return { status: "connected", authResponse: { accessToken: token, userID: user } };
      return { status: declined ? "unknown" : "not_authorized" };
    };
    return {
      standIn: true,
      getLoginStatus: function (callback) {
        if (pending) pending.then(function () { callback(status()); });
        else callback(status());
      },
      decline: function () { declined = true; },
      // While a login is open the player has not said no: the status is "not_authorized".
      loginShown: function () { declined = false; },
      login: function (login, password, callback) {
        const attempt = post("oauth/login", { login: login, password: password }).then(function (answer) {
          if (answer.access_token) {
            token = answer.access_token;
            user = answer.user_id;
            sessionStorage.setItem("socialToken", token);
            sessionStorage.setItem("socialUser", user);
          }
          if (pending === attempt) pending = null;
          if (callback) callback(answer);
        }, function () {
          if (pending === attempt) pending = null;
        });
        pending = attempt;
      },
      api: function (path, params, callback) {
        if (typeof params === "function") { callback = params; params = {}; }
        const parts = path.split("?");
        const all = Object.assign({ access_token: token, suppress_http_code: "1" }, params || {});
        new URLSearchParams(parts[1] || "").forEach(function (value, key) { all[key] = value; });
        post("graph", { path: parts[0], method: all.method || "GET", params: all }).then(callback);
      },
      ui: function (request, callback) {
        const apprequest = request.method === "apprequests";
        ask(apprequest ? "Send a request" : "Share a story", apprequest ? request.message : request.name,
          apprequest ? "Send" : "Share", function (choice) {
            const body = Object.assign({}, request, { access_token: token, choice: choice });
            post(apprequest ? "dialog/apprequests" : "dialog/feed", body).then(function (answer) {
              if (callback) callback(answer.cancelled ? { error_code: 4201, error_message: "User canceled the Dialog flow" } : answer);
            });
          }, apprequest ? recipientsNote(request) : [], request.method);
      },
    };
  }

  if (typeof window.FB === "undefined" && query.get("socialUrl")) window.FB = standIn();
  if (!window.ZGame) return;

  ZGame.config = ZGame.config || { fanpageId: query.get("fanpageId") || "zestrel" };
  ZGame.fbInit = function () {
    if (typeof FB === "undefined" || !FB.standIn || showing) return;
    const form = ask("Log in", "Log in to play with your friends.", "Log in", function (choice) {
      if (choice === "accept") FB.login(login.value, password.value);
      else FB.decline();
    });
    const login = document.createElement("input");
    login.name = "login";
    login.placeholder = "Login";
    const password = document.createElement("input");
    password.name = "password";
    password.type = "password";
    password.placeholder = "Password";
    form.appendChild(login);
    form.appendChild(password);
    FB.loginShown();
  };
  ZGame.utils.getFlash = function () { return game(); };
  ZGame.utils.publishAction = function (text) {
    if (typeof FB === "undefined" || !FB.standIn) return;
    const colon = text.indexOf(":");
    const pair = text.slice(0, colon).split("_");
    FB.getLoginStatus(function (status) {
      if (status.status !== "connected") return;
      FB.api(status.authResponse.userID + "/zestrel:" + pair[0], { method: "POST", value: text.slice(colon + 1), object: pair.slice(1).join("_") }, function () {});
    });
  };
  ZGame.social = {
    hasLibrary: function () { return typeof FB !== "undefined"; },
    // The network's own library may come after the game starts: its loader script is on the page.
    libraryExpected: function () {
      return typeof FB !== "undefined" || !!document.getElementById("facebook-jssdk") || typeof window.fbAsyncInit === "function";
    },
    getLoginStatus: function () {
      FB.getLoginStatus(function (status) { game().getFBASLoginStatus(status); });
    },
    profile: function (id) {
      FB.api("me?fields=" + fields, function (answer) { game().getFBAS_fqlMultiQuery(answer, id); });
    },
    likes: function (id) {
      FB.api("/me/likes/" + ZGame.config.fanpageId, {}, function (answer) { game().checkLikeStatusResponse(answer, id); });
    },
    feed: function (story) { FB.ui(story, function () {}); },
    appRequest: function (id, request) {
      FB.ui(request, function (answer) {
        if (answer) answer.e2e = null;
        game().getFBAS_appRequestSent(answer, id);
      });
    },
  };
})();
