#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The analytics sender: callers hand it events; it adds the keys every event carries and
// delivers them, fire and forget.
class AbstractKontagent {
public:
    virtual ~AbstractKontagent() = default;
    virtual void customEvent(const std::string& name, const std::string& st1, const std::string& st2,
        const std::string& st3, const std::string& l, const std::string& v, nlohmann::json data = nullptr) = 0;
    virtual void revenueTracking(int value, const std::string& tu)
    {
        (void)value;
        (void)tu;
    }
    // Events handed on so far.
    int SentCount() const { return mSent; }

    static constexpr const char* BUILD_DATE = "27-02-2015 11:10:38";
    static constexpr const char* WEB_BUILD_NUMBER = "1001213";

protected:
    // The keys both senders add; data none becomes an object.
    static void AddCommonKeys(nlohmann::json& data, const std::string& buildNumber);

    int mSent = 0;
};
