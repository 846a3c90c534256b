#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The bridge to the scripts of the web page that hosts the program. Page functions are
// called by name ("liveTracking.trackEvent") with JSON arguments, never by handing the
// page script text, so no argument can change what runs. The page calls back the
// functions registered here. Browser cookies are read and written through it.
class PageBridge {
public:
    // Takes the arguments the page passed (a JSON array) and gives the answer.
    using Function = std::function<nlohmann::json(const nlohmann::json& arguments)>;

    virtual ~PageBridge() = default;

    // Whether a hosting page is there to answer.
    virtual bool available() const = 0;
    // Calls the page function of that dotted name with a JSON array of arguments (null
    // counts as none) and returns its answer. BridgeError when there is no page, the name
    // or the arguments are malformed, or the page function raised.
    virtual nlohmann::json call(const std::string& function, const nlohmann::json& arguments = nlohmann::json::array()) = 0;
    // Registers a function the page may call under that name, replacing one of that name.
    virtual void addCallback(const std::string& name, Function function) = 0;
    virtual void removeCallback(const std::string& name) = 0;

    // The document's cookie string ("a=1; b=2"), the assignment of one cookie text to it
    // ("a=1; expires=Thu, 01 Jan 2026 00:00:00 GMT"), and the browser's cookie switch.
    virtual std::string documentCookie() = 0;
    virtual void setDocumentCookie(const std::string& cookieText) = 0;
    virtual bool cookiesEnabled() = 0;

    // The bridge of this run; null when the program has no hosting page.
    static std::shared_ptr<PageBridge> instance();
    static void setInstance(std::shared_ptr<PageBridge> bridge);

    // A dotted chain of script identifiers, the only function names the bridge passes on.
    static bool isFunctionName(const std::string& name);
};

} // namespace engine
