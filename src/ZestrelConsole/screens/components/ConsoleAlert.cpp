#include "ZestrelConsole/screens/components/ConsoleAlert.h"

#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

#include <algorithm>

std::shared_ptr<ConsoleAlert> ConsoleAlert::Create(const std::string& message, float stageWidth, float stageHeight)
{
    auto alert = std::make_shared<ConsoleAlert>();
    alert->mMessage = message;
    alert->Build(stageWidth, stageHeight);
    return alert;
}

void ConsoleAlert::Build(float stageWidth, float stageHeight)
{
    // The shade takes every touch, so nothing below the alert can be used while it shows.
    auto shade = ConsoleKit::Background(stageWidth, stageHeight, 0x000000);
    shade->setAlpha(0.6f);
    addChild(shade);
    const float width = std::min(280.0f, stageWidth - 20);
    auto body = ConsoleKit::Label(width - 20, 1000, mMessage, 12);
    body->setMultiLine(true);
    body->setWordWrap(true);
    body->setVAlign(engine::VAlign::Top);
    const float bodyHeight = std::min(std::max(24.0f, body->textHeight() + 6), stageHeight - 140);
    body->setBoxSize(width - 20, bodyHeight);
    const float height = ConsoleKit::HEADER_HEIGHT + bodyHeight + ConsoleKit::BUTTON_HEIGHT + 30;
    const float x = (stageWidth - width) / 2;
    const float y = (stageHeight - height) / 2;
    auto box = ConsoleKit::Background(width, height, ConsoleKit::BACKGROUND);
    box->setX(x);
    box->setY(y);
    addChild(box);
    auto header = ConsoleKit::Header(TITLE, width);
    header->setX(x);
    header->setY(y);
    addChild(header);
    body->setX(x + 10);
    body->setY(y + ConsoleKit::HEADER_HEIGHT + 10);
    addChild(body);
    std::weak_ptr<ConsoleAlert> weak = std::static_pointer_cast<ConsoleAlert>(shared_from_this());
    mOk = ConsoleButton::Create("OK", 80, [weak] {
        if (const auto self = weak.lock())
            self->removeFromParent();
    });
    mOk->setX(x + (width - 80) / 2);
    mOk->setY(y + height - ConsoleKit::BUTTON_HEIGHT - 10);
    addChild(mOk);
}
