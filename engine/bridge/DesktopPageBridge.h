#pragma once

#include "engine/bridge/PageBridge.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The desktop stand-in for the hosting page: it records every call, answers with results
// set beforehand (null otherwise), raises where a failure is set, lets tests call the
// registered functions as the page would, and keeps cookies in memory with the
// browser's rules for expiry.
class DesktopPageBridge : public PageBridge {
public:
    struct Call {
        std::string function;
        nlohmann::json arguments;
    };

    bool available() const override { return true; }
    nlohmann::json call(const std::string& function, const nlohmann::json& arguments = nlohmann::json::array()) override;
    void addCallback(const std::string& name, Function function) override;
    void removeCallback(const std::string& name) override;
    std::string documentCookie() override;
    void setDocumentCookie(const std::string& cookieText) override;
    bool cookiesEnabled() override;

    // Every page call so far, in order; cookie access shows as "document.cookie" (read),
    // "document.cookie=" (write, the text as argument) and "navigator.cookieEnabled".
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The answer of a page function from now on.
    void setResult(const std::string& function, nlohmann::json result);
    // Makes a page function raise with that message (BridgeError), until cleared.
    void setFailure(const std::string& function, const std::string& message);
    // What the page function does when called (after it is recorded), in place of a set
    // result; an empty function removes it.
    void setHandler(const std::string& function, Function handler);
    void clearFailure(const std::string& function);

    // What the page does when it calls a registered function; BridgeError if none.
    nlohmann::json invokeCallback(const std::string& name, const nlohmann::json& arguments = nlohmann::json::array());
    bool hasCallback(const std::string& name) const;

    void setCookiesEnabled(bool enabled) { cookiesEnabled_ = enabled; }
    // Wall time in milliseconds since 1970 for cookie expiry (tests step it by hand).
    void setClock(std::function<std::int64_t()> nowMilliseconds) { clock_ = std::move(nowMilliseconds); }

private:
    struct Cookie {
        std::string name;
        std::string value;
        std::int64_t expires = -1; // milliseconds since 1970; -1 for a session cookie
    };

    std::int64_t now() const;
    void dropExpired();

    std::vector<Call> calls_;
    std::map<std::string, nlohmann::json> results_;
    std::map<std::string, std::string> failures_;
    std::map<std::string, Function> handlers_;
    std::map<std::string, Function> callbacks_;
    std::vector<Cookie> cookies_;
    std::function<std::int64_t()> clock_;
    bool cookiesEnabled_ = true;
};

} // namespace engine
