#pragma once

#include "Server/kontagent/AbstractKontagent.h"

// Web analytics, through the hosting page's script.
class KontagentWeb : public AbstractKontagent {
public:
    void customEvent(const std::string& name, const std::string& st1, const std::string& st2, const std::string& st3,
        const std::string& l, const std::string& v, nlohmann::json data = nullptr) override;
};
