#include "ApiHttp.h"

#include <iostream>

namespace gameserver {

void ServeApi(GameApi& api, const ApiSettings& settings, const httplib::Request& req, httplib::Response& res)
{
    const std::string origin = req.get_header_value("Origin");
    const bool allowedOrigin = !origin.empty() && settings.corsOrigins.count(origin) != 0;
    if (allowedOrigin) {
        res.set_header("Access-Control-Allow-Origin", origin);
        res.set_header("Vary", "Origin");
        res.set_header("Access-Control-Expose-Headers", "WWW-Authenticate");
    }
    if (req.method == "OPTIONS") {
        if (!allowedOrigin) {
            res.status = 403;
            return;
        }
        res.status = 204;
        res.set_header("Access-Control-Allow-Methods", "GET, PUT, POST, DELETE");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type, platform, AccessToken, app-version");
        res.set_header("Access-Control-Max-Age", "600");
        return;
    }
    ApiRequest request;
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
    if (answer.raw.empty())
        res.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), answer.contentType.c_str());
    else
        res.set_content(answer.raw, answer.contentType.c_str());
}

} // namespace gameserver
