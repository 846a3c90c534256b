/*
 * Carries HTTP library requests to the game's API and its answers back, with the cross-origin
 * rules applied first. ServeApi stops when AnswerCrossOrigin returns true, since the response is
 * then complete; otherwise it copies the request, calls the API and writes out the answer.
 */
#include "ApiHttp.h"

#include <iostream>

namespace gameserver {

bool AnswerCrossOrigin(const CrossOrigin& rules, const std::set<std::string>& origins, const httplib::Request& req,
    httplib::Response& res, bool everyOrigin)
{
    // Empty when the header is missing, as with most clients that aren't browsers; they get no
    // cross-origin headers.
    const std::string origin = req.get_header_value("Origin");
    const bool allowed = !origin.empty() && (everyOrigin || origins.count(origin) != 0);
    if (allowed) {
        res.set_header("Access-Control-Allow-Origin", origin);
        // The answer echoes the caller's origin, so caches must keep one copy per origin.
        res.set_header("Vary", "Origin");
        if (!rules.exposed.empty())
            res.set_header("Access-Control-Expose-Headers", rules.exposed);
    }
    // Other methods go on to the handler even from an origin not listed; the browser then
    // withholds the answer from the page.
    if (req.method != "OPTIONS")
        return false;
    if (!allowed) {
        res.status = 403;
        return true;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", rules.methods);
    res.set_header("Access-Control-Allow-Headers", rules.headers);
    // Browsers may reuse the preflight for 600 seconds.
    res.set_header("Access-Control-Max-Age", "600");
    return true;
}

void ServeApi(GameApi& api, const ApiSettings& settings, const httplib::Request& req, httplib::Response& res)
{
    static const CrossOrigin page{"GET, PUT, POST, DELETE", "Authorization, Content-Type, platform, AccessToken, app-version",
        "WWW-Authenticate"};
    if (AnswerCrossOrigin(page, settings.corsOrigins, req, res))
        return;
    ApiRequest request;
    // The API sees HEAD as a GET.
    request.method = req.method == "HEAD" ? "GET" : req.method;
    request.target = req.target;
    for (const auto& [name, value] : req.headers) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        request.headers[lower] = value;
    }
    request.body = req.body;
    request.remote = req.remote_addr;
    ApiAnswer answer;
    try {
        answer = api.Handle(request);
    } catch (const std::exception& error) {
        std::cerr << "zestrel-server: " << req.method << " " << req.target.substr(0, 200) << ": " << error.what() << "\n";
        answer.status = 500;
        answer.body = {{"error", "internal error"}};
    }
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers)
        res.set_header(name, value);
    // A raw body takes precedence over the JSON one.
    if (answer.raw.empty())
        res.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), answer.contentType.c_str());
    else
        res.set_content(answer.raw, answer.contentType.c_str());
}

} // namespace gameserver
