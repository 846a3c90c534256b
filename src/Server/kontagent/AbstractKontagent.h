#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The analytics sender.
class AbstractKontagent {
public:
    virtual ~AbstractKontagent() = default;
    virtual void customEvent(const std::string& name, const std::string& st1, const std::string& st2,
        const std::string& st3, const std::string& l, const std::string& v, nlohmann::json data = nullptr) = 0;
    // Events handed on so far (the analytics service itself is not reachable from here).
    int SentCount() const { return mSent; }

protected:
    int mSent = 0;
};
