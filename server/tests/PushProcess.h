#pragma once

#include "ProgramProcess.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace servertest {

// The real zestrel-push program on 127.0.0.1 over HTTPS, with a fresh certificate and its
// own SQLite file.
class PushProcess : public ProgramProcess {
public:
    explicit PushProcess(const std::string& name);

    void Start();
    std::vector<std::vector<std::string>> Query(const std::string& sql, const std::vector<std::string>& params = {}) const;
    std::pair<int, nlohmann::json> Post(const std::string& path, const std::string& body,
        const std::string& from = "127.0.0.1") const;

private:
    std::string mDatabase;
};

} // namespace servertest
