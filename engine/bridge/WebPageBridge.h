#pragma once

#include "engine/bridge/PageBridge.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

// The bridge to the real page in the browser. A call walks the dotted name from the
// page's global object and calls the function found with the parsed JSON arguments.
// Registered functions appear on the page as Module.gameCallbacks[name](...arguments),
// answering with a plain value (or raising what the game's function raised).
class WebPageBridge : public PageBridge, public std::enable_shared_from_this<WebPageBridge> {
public:
    static std::shared_ptr<WebPageBridge> create();
    ~WebPageBridge() override;

    bool available() const override { return true; }
    nlohmann::json call(const std::string& function, const nlohmann::json& arguments = nlohmann::json::array()) override;
    void addCallback(const std::string& name, Function function) override;
    void removeCallback(const std::string& name) override;
    std::string documentCookie() override;
    void setDocumentCookie(const std::string& cookieText) override;
    bool cookiesEnabled() override;

    // What the page's call of a registered function gets: {"ok": answer} or {"error": text}.
    nlohmann::json invoke(const std::string& name, const nlohmann::json& arguments);

private:
    WebPageBridge() = default;
    std::map<std::string, Function> callbacks_;
};

} // namespace engine
