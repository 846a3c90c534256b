#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A storage operation failed, or a name or path was refused; the message names the file.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
