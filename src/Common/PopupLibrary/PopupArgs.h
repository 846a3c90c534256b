#pragma once

#include <nlohmann/json.hpp>

// The argument record handed over with a popup id: named values whose keys depend on the
// popup.
using PopupArgs = nlohmann::json;
