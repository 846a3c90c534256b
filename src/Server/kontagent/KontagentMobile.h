#pragma once

#include "Server/kontagent/AbstractKontagent.h"

// Mobile analytics: a session opens only on a known mobile platform; events of other
// platforms are dropped.
class KontagentMobile : public AbstractKontagent {
public:
    explicit KontagentMobile(bool testMode);
    void customEvent(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
        const std::string& l, const std::string& v, nlohmann::json data = nullptr) override;
    bool HasSession() const { return mSession; }

private:
    bool mTestMode;
    bool mSession = false;
};
