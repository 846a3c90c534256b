#include "Server/kontagent/KontagentWeb.h"

#include "engine/core/Log.h"

void KontagentWeb::customEvent(const std::string& name, const std::string& st1, const std::string& st2,
    const std::string& st3, const std::string& l, const std::string& v, nlohmann::json data)
{
    ++mSent;
    engine::Log::debug("page analytics " + name + " " + st1 + "/" + st2 + "/" + st3 + " l=" + l + " v=" + v + " "
        + (data.is_null() ? std::string() : data.dump()));
}
