#pragma once

#include "Server/kontagent/AbstractKontagent.h"

#include <memory>

class NativeKontagent;

// Mobile analytics through the device's analytics extension: a session opens only on a
// known mobile platform; elsewhere events are only traced.
class KontagentMobile : public AbstractKontagent {
public:
    explicit KontagentMobile(bool testMode);
    void customEvent(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
        const std::string& l, const std::string& v, nlohmann::json data = nullptr) override;
    void revenueTracking(int value, const std::string& tu) override;
    bool HasSession() const { return mIsInitialized; }

    static std::string getAndroidApiKey(bool test);
    static std::string getIOSApiKey(bool test);
    static std::string getAmazonApiKey(bool test);

private:
    bool mIsTest;
    bool mIsInitialized = true;
    std::shared_ptr<NativeKontagent> mNativeKontagent;
};
