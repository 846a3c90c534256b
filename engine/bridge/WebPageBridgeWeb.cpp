/*
 * Carries calls between the game and the page as JSON text. Outgoing, call checks the name, hands
 * the dumped arguments to the script side and turns the envelope it gets back into a value or a
 * BridgeError. Incoming, the wrapper that addCallback puts on the page enters through
 * zestrel_page_invoke, which finds the bridge last created and lets invoke run the stored
 * function. Strings returned across the boundary are malloc memory, freed by whichever side
 * receives them.
 */
#include "engine/bridge/WebPageBridge.h"

#include "engine/bridge/BridgeError.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

// clang-format off
// Answers as {"ok": value} or {"error": text}, in memory from malloc that the caller frees.
EM_JS(char*, zestrel_page_call, (const char* name, const char* arguments), {
    let answer;
    try {
        const parts = UTF8ToString(name).split(".");
        let owner = globalThis;
        // Stops one part short, so owner ends as the object holding the function: for
        // "liveTracking.trackEvent" that is globalThis.liveTracking.
        for (let i = 0; i + 1 < parts.length; ++i) {
            owner = owner[parts[i]];
            if (owner === undefined || owner === null)
                throw new Error("the page has no " + parts.slice(0, i + 1).join("."));
        }
        const target = owner[parts[parts.length - 1]];
        if (typeof target !== "function")
            throw new Error("the page has no function " + parts.join("."));
        // Applied to its owner, so that a page method sees the right "this".
        const result = target.apply(owner, JSON.parse(UTF8ToString(arguments)));
        // JSON has no undefined, and stringify would drop the key. It does drop it for a result
        // that is itself a function; call then reads the bare {} as null.
        answer = JSON.stringify({ ok: result === undefined ? null : result });
    } catch (error) {
        answer = JSON.stringify({ error: String(error && error.message || error) });
    }
    return zestrelNewString(answer);
});

EM_JS(void, zestrel_page_register, (const char* name), {
    const key = UTF8ToString(name);
    Module.gameCallbacks = Module.gameCallbacks || {};
    Module.gameCallbacks[key] = function() {
        // The arguments object itself would stringify as {"0":1}; the slice makes it a real array,
        // [1].
        const args = JSON.stringify(Array.prototype.slice.call(arguments));
        const keyPointer = zestrelNewString(key);
        const argsPointer = zestrelNewString(args);
        const answerPointer = _zestrel_page_invoke(keyPointer, argsPointer);
        const answer = JSON.parse(UTF8ToString(answerPointer));
        // All three strings are freed before the error test, since the throw would skip anything
        // after it.
        _free(keyPointer);
        _free(argsPointer);
        _free(answerPointer);
        if ("error" in answer)
            throw new Error(answer.error);
        return answer.ok;
    };
});

EM_JS(void, zestrel_page_unregister, (const char* name), {
    if (Module.gameCallbacks)
        delete Module.gameCallbacks[UTF8ToString(name)];
});

EM_JS(char*, zestrel_page_cookie, (), {
    return zestrelNewString(document.cookie);
});

EM_JS(void, zestrel_page_set_cookie, (const char* text), {
    document.cookie = UTF8ToString(text);
});

EM_JS(int, zestrel_page_cookies_enabled, (), {
    return navigator.cookieEnabled ? 1 : 0;
});
// clang-format on

namespace {

// Weak, so that this entry for the page does not keep the bridge alive.
std::weak_ptr<engine::WebPageBridge>& registered()
{
    static std::weak_ptr<engine::WebPageBridge> bridge;
    return bridge;
}

char* copyOut(const std::string& text)
{
    char* memory = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(memory, text.c_str(), text.size() + 1);
    return memory;
}

std::string takeString(char* memory)
{
    std::string text = memory ? memory : "";
    std::free(memory);
    return text;
}

} // namespace

// The page's way in to a registered function.
extern "C" EMSCRIPTEN_KEEPALIVE char* zestrel_page_invoke(const char* name, const char* arguments)
{
    // The locked handle holds the bridge until the answer is copied, even if the function called
    // drops the last other handle.
    const auto bridge = registered().lock();
    if (!bridge)
        return copyOut(R"({"error":"the game has no page bridge"})");
    nlohmann::json parsed = nlohmann::json::parse(arguments, nullptr, false);
    if (parsed.is_discarded())
        return copyOut(R"({"error":"the arguments are not JSON"})");
    return copyOut(bridge->invoke(name, parsed).dump());
}

namespace engine {

std::shared_ptr<WebPageBridge> WebPageBridge::create()
{
    // The constructor is private, out of reach of std::make_shared.
    std::shared_ptr<WebPageBridge> bridge(new WebPageBridge());
    registered() = bridge;
    return bridge;
}

WebPageBridge::~WebPageBridge()
{
    // The page's wrappers would otherwise outlive the functions they lead to.
    for (const auto& [name, function] : callbacks_)
        zestrel_page_unregister(name.c_str());
}

nlohmann::json WebPageBridge::call(const std::string& function, const nlohmann::json& arguments)
{
    if (!isFunctionName(function))
        throw BridgeError("not a page function name: \"" + function + "\"");
    const nlohmann::json list = arguments.is_null() ? nlohmann::json::array() : arguments;
    if (!list.is_array())
        throw BridgeError("the arguments of " + function + " are not a JSON array");
    const std::string text = takeString(zestrel_page_call(function.c_str(), list.dump().c_str()));
    const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
    // With exceptions off, unparsable text comes back as a discarded value, which is not an object
    // either.
    if (!answer.is_object())
        throw BridgeError(function + " gave an unreadable answer");
    if (const auto error = answer.find("error"); error != answer.end())
        throw BridgeError(function + ": " + (error->is_string() ? error->get<std::string>() : error->dump()));
    return answer.value("ok", nlohmann::json());
}

void WebPageBridge::addCallback(const std::string& name, Function function)
{
    // Stored before the page learns the name, so a call through the wrapper finds its function.
    callbacks_[name] = std::move(function);
    zestrel_page_register(name.c_str());
}

void WebPageBridge::removeCallback(const std::string& name)
{
    if (callbacks_.erase(name))
        zestrel_page_unregister(name.c_str());
}

nlohmann::json WebPageBridge::invoke(const std::string& name, const nlohmann::json& arguments)
{
    const auto found = callbacks_.find(name);
    if (found == callbacks_.end())
        return {{"error", "the game has no function " + name}};
    try {
        // A copy: the function may remove or replace itself.
        const Function function = found->second;
        // A lone value is wrapped, 5 becoming [5], so the function can rely on an array.
        return {{"ok", function(arguments.is_array() ? arguments : nlohmann::json::array({arguments}))}};
    } catch (const std::exception& error) {
        // The exception ends here as text; the page's wrapper raises it again as a script Error.
        return {{"error", error.what()}};
    }
}

std::string WebPageBridge::documentCookie() { return takeString(zestrel_page_cookie()); }

void WebPageBridge::setDocumentCookie(const std::string& cookieText) { zestrel_page_set_cookie(cookieText.c_str()); }

bool WebPageBridge::cookiesEnabled() { return zestrel_page_cookies_enabled() != 0; }

} // namespace engine
