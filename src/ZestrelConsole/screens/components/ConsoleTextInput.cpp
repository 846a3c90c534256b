#include "ZestrelConsole/screens/components/ConsoleTextInput.h"

#include "ZestrelConsole/screens/components/ConsoleKit.h"
#include "engine/display/Quad.h"
#include "engine/input/TextInput.h"
#include "engine/text/TextField.h"

std::shared_ptr<ConsoleTextInput> ConsoleTextInput::Create(float width)
{
    auto input = std::make_shared<ConsoleTextInput>();
    input->Build(width);
    return input;
}

ConsoleTextInput::~ConsoleTextInput() { engine::TextInput::release(mFocus); }

void ConsoleTextInput::Build(float width)
{
    const float height = ConsoleKit::BUTTON_HEIGHT;
    mFrame = ConsoleKit::Background(width, height, ConsoleKit::DIM_TEXT);
    addChild(mFrame);
    auto inner = ConsoleKit::Background(width - 2, height - 2, 0x1A1A1A);
    inner->setX(1);
    inner->setY(1);
    inner->setTouchable(false);
    addChild(inner);
    mField = ConsoleKit::Label(width - 12, height, "", 12);
    mField->setX(6);
    addChild(mField);
    std::weak_ptr<ConsoleTextInput> weak = std::static_pointer_cast<ConsoleTextInput>(shared_from_this());
    addEventListener(engine::Event::TOUCH, [weak](engine::Event& event) {
        const auto self = weak.lock();
        if (self && ConsoleKit::TappedOn(event, *self))
            self->Focus();
    });
    Show();
}

void ConsoleTextInput::SetText(const std::string& text)
{
    mText = text;
    Show();
}

void ConsoleTextInput::Focus()
{
    std::weak_ptr<ConsoleTextInput> weak = std::static_pointer_cast<ConsoleTextInput>(shared_from_this());
    engine::TextInput::Focus focus;
    focus.onText = [weak](const std::string& typed) {
        if (const auto self = weak.lock())
            self->SetText(self->mText + typed);
    };
    focus.onBackspace = [weak] {
        const auto self = weak.lock();
        if (!self || self->mText.empty())
            return;
        // Drop one whole UTF-8 character.
        std::size_t end = self->mText.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(self->mText[end]) & 0xC0) == 0x80)
            --end;
        self->SetText(self->mText.substr(0, end));
    };
    focus.onReturn = [weak] {
        if (const auto self = weak.lock())
            self->Blur();
    };
    mFocus = engine::TextInput::take(std::move(focus));
    Show();
}

void ConsoleTextInput::Blur()
{
    engine::TextInput::release(mFocus);
    mFocus = 0;
    Show();
}

void ConsoleTextInput::Show()
{
    if (mFrame)
        mFrame->setColor(mFocus ? ConsoleKit::ACCENT : ConsoleKit::DIM_TEXT);
    if (mField)
        mField->setText(mFocus ? mText + "|" : mText);
}
