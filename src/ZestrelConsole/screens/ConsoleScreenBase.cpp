/*
 * Gives console screens their common frame and their link back to the console. BuildFrame stores
 * the host and fixes the size before anything is laid out; events and alerts then go through that
 * weak link and are dropped once the console is gone.
 */
#include "ZestrelConsole/screens/ConsoleScreenBase.h"

#include "ZestrelConsole/Console.h"
#include "ZestrelConsole/screens/components/ConsoleButton.h"
#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "engine/display/Quad.h"

void ConsoleScreenBase::BuildFrame(std::weak_ptr<Console> host, const std::string& title, bool backButton, bool menu)
{
    mHost = std::move(host);
    mTitle = title;
    const auto console = mHost.lock();
    // A tablet's test screens have no way back: the menu stays beside them.
    mWidth = console ? console->ScreenWidth(menu) : 320;
    mHeight = console ? console->Height() : 480;
    addChild(ConsoleKit::Background(mWidth, mHeight));
    addChild(ConsoleKit::Header(title, mWidth));
    // The button appears only if asked for and the console is not a tablet's; with no console,
    // asking is enough.
    mBackButton = backButton && !(console && console->Tablet());
    if (!mBackButton)
        return;
    // shared_from_this throws without an owner, so BuildFrame cannot run in a constructor.
    std::weak_ptr<ConsoleScreenBase> weak = std::static_pointer_cast<ConsoleScreenBase>(shared_from_this());
    auto back = ConsoleButton::Create("Back", 56, [weak] {
        if (const auto self = weak.lock())
            self->Complete();
    }, true);
    back->setX(4);
    back->setY((ConsoleKit::HEADER_HEIGHT - ConsoleKit::BUTTON_HEIGHT) / 2 - 1);
    addChild(back);
}

float ConsoleScreenBase::Top() const { return ConsoleKit::HEADER_HEIGHT; }

void ConsoleScreenBase::Complete() { Dispatch(Console::COMPLETE); }

void ConsoleScreenBase::Alert(const std::string& message) const
{
    if (const auto console = mHost.lock())
        console->Alert(message);
}

void ConsoleScreenBase::Dispatch(const std::string& event) const
{
    // The locked pointer keeps the console alive until its Dispatch returns.
    if (const auto console = mHost.lock())
        console->Dispatch(event);
}
