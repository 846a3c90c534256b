#pragma once

#include "ZestrelConsole/screens/ConsoleScreenBase.h"

namespace engine {
class ScrollContainer;
class TextField;
}

// The console log as it stood when the screen was built, in a scrolling text area.
class ConsoleScreen : public ConsoleScreenBase {
public:
    static std::shared_ptr<ConsoleScreen> Create(std::weak_ptr<Console> host);
    ConsoleScreen() = default;

    const std::shared_ptr<engine::TextField>& Text() const { return mText; }
    const std::shared_ptr<engine::ScrollContainer>& Area() const { return mArea; }

private:
    void Build(std::weak_ptr<Console> host);

    std::shared_ptr<engine::ScrollContainer> mArea;
    std::shared_ptr<engine::TextField> mText;
};
