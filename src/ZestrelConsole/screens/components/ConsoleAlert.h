#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class TextField;
}
class ConsoleButton;

// A modal alert over the whole console: the title "Alert", the message and one OK button
// that closes it.
class ConsoleAlert : public engine::DisplayObjectContainer {
public:
    static constexpr const char* TITLE = "Alert";

    static std::shared_ptr<ConsoleAlert> Create(const std::string& message, float stageWidth, float stageHeight);
    ConsoleAlert() = default;

    const std::string& Message() const { return mMessage; }
    const std::shared_ptr<ConsoleButton>& OkButton() const { return mOk; }

private:
    void Build(float stageWidth, float stageHeight);

    std::string mMessage;
    std::shared_ptr<ConsoleButton> mOk;
};
