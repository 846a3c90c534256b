#pragma once

#include "GameApi.h"

#include <httplib.h>

#include <set>
#include <string>

namespace gameserver {

// What a page of another origin may send: the methods and request headers its browser's
// preflight is answered with, and the answer headers its script may read.
struct CrossOrigin {
    std::string methods, headers, exposed;
};
// Lets a page of one of origins (of any, with everyOrigin) read the answer, and answers its
// preflight (true: nothing more to do); a preflight from any other origin is refused.
bool AnswerCrossOrigin(const CrossOrigin& rules, const std::set<std::string>& origins, const httplib::Request& req,
    httplib::Response& res, bool everyOrigin = false);

// One HTTP request through cross-origin checks into the game's API, and its answer back.
void ServeApi(GameApi& api, const ApiSettings& settings, const httplib::Request& req, httplib::Response& res);

} // namespace gameserver
