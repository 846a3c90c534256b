/*
 * Declares a screen that solely owns its analytics commands and shares its two buttons with
 * callers.
 */
#pragma once

#include "ZestrelConsole/screens/ConsoleScreenBase.h"

#include <memory>

class ConsoleButton;
class KontagentCommands;

// The analytics test screen: a test event and a test revenue report.
class KontagentScreen : public ConsoleScreenBase {
public:
    static std::shared_ptr<KontagentScreen> Create(std::weak_ptr<Console> host);
    KontagentScreen() = default;
    // Only declared here: KontagentCommands is incomplete at this point, and the unique_ptr member
    // cannot delete an incomplete type.
    ~KontagentScreen() override;

    const std::shared_ptr<ConsoleButton>& EventButton() const { return mEvent; }
    const std::shared_ptr<ConsoleButton>& RevenueButton() const { return mRevenue; }

private:
    void Build(std::weak_ptr<Console> host);

    std::unique_ptr<KontagentCommands> mCommands;
    std::shared_ptr<ConsoleButton> mEvent;
    std::shared_ptr<ConsoleButton> mRevenue;
};
