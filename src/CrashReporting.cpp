#include "CrashReporting.h"

#include <vector>

namespace {
std::shared_ptr<HockeyAppReport>& Held()
{
    static std::shared_ptr<HockeyAppReport> reporter;
    return reporter;
}
} // namespace

const std::shared_ptr<HockeyAppReport>& CrashReporting::Reporter()
{
    return Held();
}

std::string CrashReporting::VersionCode(const std::string& version)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    std::string code = parts[0];
    for (std::size_t i = 1; i < parts.size() && i < 3; ++i) {
        std::string part = parts[i];
        if (part.size() < 3)
            part.insert(0, 3 - part.size(), '0');
        code += part;
    }
    return code;
}
