#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>

namespace engine {
class Clock;
}
class Console;
class ConsoleSwitch;

// The switch in the stage's bottom-right corner that opens and closes the developer
// console; each opening builds a fresh console under the switch.
class ConsoleStarter : public engine::DisplayObjectContainer {
public:
    static std::shared_ptr<ConsoleStarter> Create(std::shared_ptr<engine::Clock> clock);
    ConsoleStarter() = default;
    ~ConsoleStarter() override;

    const std::shared_ptr<ConsoleSwitch>& Switch() const { return mSwitch; }
    const std::shared_ptr<Console>& OpenConsole() const { return mConsole; }

private:
    void OnAddedToStage();
    void OnSwitch(bool on);

    std::shared_ptr<engine::Clock> mClock;
    std::shared_ptr<ConsoleSwitch> mSwitch;
    std::shared_ptr<Console> mConsole;
};
