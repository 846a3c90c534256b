#pragma once

#include "ZestrelConsole/commands/ConsoleAlertFunction.h"

#include <memory>

class AbstractKontagent;

// The analytics tests: a fixed test event and a fixed test revenue report, sent through the
// platform's own analytics sender.
class KontagentCommands {
public:
    static constexpr const char* EVENT_NAME = "Console Event";
    static constexpr int TEST_REVENUE = 100;
    static constexpr const char* SENT = "Message sent";

    // The sender is the root's, taken now.
    explicit KontagentCommands(ConsoleAlertFunction alert);
    KontagentCommands(std::shared_ptr<AbstractKontagent> sender, ConsoleAlertFunction alert);

    void customEvent();
    void revenueTracking();

private:
    std::shared_ptr<AbstractKontagent> mSender;
    ConsoleAlertFunction mAlert;
};
