#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A page call failed: no hosting page, a bad function name, or the page function raised.
class BridgeError : public std::runtime_error {
public:
    explicit BridgeError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
