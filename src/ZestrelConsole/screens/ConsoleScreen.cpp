/*
 * Shows a copy of the console log in a framed area that scrolls vertically. Build reads the log
 * once, so lines added later do not appear until a new screen is made.
 */
#include "ZestrelConsole/screens/ConsoleScreen.h"

#include "ZestrelConsole/Console.h"
#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"

#include <algorithm>

std::shared_ptr<ConsoleScreen> ConsoleScreen::Create(std::weak_ptr<Console> host)
{
    auto screen = std::make_shared<ConsoleScreen>();
    screen->Build(std::move(host));
    return screen;
}

void ConsoleScreen::Build(std::weak_ptr<Console> host)
{
    BuildFrame(std::move(host), "Console Log", false);
    const float width = Width() - 20;
    const float height = Height() - Top() - 20;
    auto frame = ConsoleKit::Background(width, height, 0x1A1A1A);
    frame->setX(10);
    frame->setY(Top() + 10);
    addChild(frame);
    mArea = engine::ScrollContainer::create(width - 8, height - 8);
    mArea->setHorizontalScrollEnabled(false);
    mArea->setX(14);
    mArea->setY(Top() + 14);
    addChild(mArea);
    // The height of 10 is only provisional; the box is resized once the text can be measured.
    mText = ConsoleKit::Label(width - 16, 10, Console::logString(), 10);
    mText->setMultiLine(true);
    mText->setWordWrap(true);
    mText->setVAlign(engine::VAlign::Top);
    // The box fills at least the visible area: with height 400, a text 100 high gets 392 and one
    // 600 high gets 604.
    mText->setBoxSize(width - 16, std::max(height - 8, mText->textHeight() + 4));
    mArea->content()->addChild(mText);
}
