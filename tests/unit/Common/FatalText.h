#pragma once

#include <functional>
#include <string>

#include "Common/Utils/UtilFunctions.h"

namespace unittest {

// The whole text of the fatal error that the call raises; empty when it raises none.
inline std::string FatalText(const std::function<void()>& call)
{
    try {
        call();
    } catch (const FatalErrorException& error) {
        return error.what();
    }
    return {};
}

} // namespace unittest
