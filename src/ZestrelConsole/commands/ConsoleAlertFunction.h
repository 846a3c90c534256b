#pragma once

#include <functional>
#include <string>

// How a console command reports: one modal alert with this message.
using ConsoleAlertFunction = std::function<void(const std::string& message)>;
