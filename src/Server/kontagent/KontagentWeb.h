#pragma once

#include "Server/kontagent/AbstractKontagent.h"

// Web analytics, through the hosting page's function "ZGame.metrics.trackEvtMessage".
class KontagentWeb : public AbstractKontagent {
public:
    static constexpr const char* PAGE_FUNCTION = "ZGame.metrics.trackEvtMessage";

    explicit KontagentWeb(bool testMode = false);
    void customEvent(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
        const std::string& l, const std::string& v, nlohmann::json data = nullptr) override;

    // The message's data: the extra object as JSON text in UTF-8, every character beyond
    // ASCII written as \uXXXX, then Base64.
    static std::string PackData(const nlohmann::json& data);

private:
    [[maybe_unused]] bool mIsTest;
};
