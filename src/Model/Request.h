#pragma once

#include <string>

// An inbox request.
struct Request {
    std::string id;
    std::string from;
    std::string type;
    bool enabled = true;
};
