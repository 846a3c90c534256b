/*
 * Builds a notice from quads and text fields, shows it, times it and takes it down. A static list
 * owns the notices on screen, while their listeners and timer hold only weak references. Button
 * presses, taps on the dimmed area and the timer all end in Hide, which cleans up and frees the
 * game's touches before it runs a callback.
 */
#include "GamePlay/LevelPopups/LevelNotice.h"

#include <algorithm>

#include "Common/GameOptions/VisibleStage.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

namespace {

// The shared pointers here keep a notice alive while it shows, even when its creator has let go of
// it.
std::vector<std::shared_ptr<LevelNotice>>& VisibleList()
{
    static std::vector<std::shared_ptr<LevelNotice>> visible;
    return visible;
}

// Touch is off so that a label cannot take the tap meant for the button under it.
std::shared_ptr<engine::TextField> Text(float width, float height, const std::string& text, float size, std::uint32_t color, bool bold)
{
    engine::TextFormat format;
    format.font = bold ? "Roboto-Bold" : "Roboto-Regular";
    format.size = size;
    format.color = color;
    format.bold = bold;
    auto field = engine::TextField::create(width, height, text, format);
    field->setTouchable(false);
    return field;
}

// Only a lifted finger counts. The cast is unchecked, so call this from TOUCH listeners only.
bool EndedOn(engine::Event& event, const engine::DisplayObject& target)
{
    const auto& touch = static_cast<engine::TouchEvent&>(event);
    return touch.getTouch(target, engine::TouchPhase::Ended) != nullptr;
}

}  // namespace

LevelNotice::LevelNotice(std::string title, std::string text, std::vector<Button> buttons)
    : mTitle(std::move(title)), mText(std::move(text)), mButtons(std::move(buttons))
{
}

const std::vector<std::shared_ptr<LevelNotice>>& LevelNotice::Visible()
{
    return VisibleList();
}

// The notice must already be owned by a shared_ptr, because shared_from_this is used below.
void LevelNotice::Show(double autoHide, double tapAfter, std::function<void()> onHidden)
{
    ZestrelGame* root = ZestrelGame::Instance();
    const auto clock = ZestrelGame::PopupsJuggler();
    mOnHidden = std::move(onHidden);
    mShown = true;
    mTapAfter = tapAfter;
    VisibleList().push_back(shared_from_this());
    // The lock is taken under this notice's own id, and Hide releases it with the same one.
    if (root)
        root->SetGameTouchable(false, mRequesterId);

    const float W = static_cast<float>(VisibleStage::Width());
    const float H = static_cast<float>(VisibleStage::Height());
    mSprite = std::make_shared<engine::DisplayObjectContainer>();
    auto dim = engine::Quad::create(W, H, 0x1A0E05);
    dim->setAlpha(0.45f);
    mSprite->addChild(dim);
    // Keeps 12 units free on each side of a narrow stage: a width of 300 gives 276, a width of 400
    // gives 280.
    const float panelWidth = std::min(280.0f, W - 24);
    const float panelHeight = mButtons.empty() ? 120.0f : 170.0f;
    auto panel = std::make_shared<engine::DisplayObjectContainer>();
    panel->setX((W - panelWidth) / 2);
    panel->setY((H - panelHeight) / 2);
    auto rim = engine::Quad::create(panelWidth, panelHeight, 0x6E3F17);
    auto face = engine::Quad::create(panelWidth - 8, panelHeight - 8, 0xF6E3C0);
    face->setX(4);
    face->setY(4);
    panel->addChild(rim);
    panel->addChild(face);
    auto title = Text(panelWidth - 20, 40, mTitle, 22, 0x6E3F17, true);
    title->setX(10);
    title->setY(12);
    panel->addChild(title);
    auto body = Text(panelWidth - 24, 50, mText, 15, 0x4A301A, false);
    body->setX(12);
    body->setY(52);
    panel->addChild(body);
    // Buttons share what is left after 8 units at both edges and between neighbours: two buttons
    // on a 280 panel get (280 - 16 - 8) / 2 = 128 each. The empty case is split off because size()
    // - 1 would wrap around.
    const float buttonWidth = mButtons.empty() ? 0 : (panelWidth - 16 - 8 * (mButtons.size() - 1)) / mButtons.size();
    for (size_t i = 0; i < mButtons.size(); ++i) {
        auto button = std::make_shared<engine::DisplayObjectContainer>();
        button->setX(8 + i * (buttonWidth + 8));
        button->setY(panelHeight - 56);
        button->addChild(engine::Quad::create(buttonWidth, 44, mButtons[i].color));
        auto label = Text(buttonWidth, 44, mButtons[i].label, 17, 0xFFFFFF, true);
        button->addChild(label);
        // The notice owns the button through its sprite, so strong captures here would form a
        // cycle that keeps both alive.
        std::weak_ptr<LevelNotice> self = weak_from_this();
        std::weak_ptr<engine::DisplayObjectContainer> weakButton = button;
        button->addEventListener(engine::Event::TOUCH, [self, weakButton, i](engine::Event& event) {
            const auto notice = self.lock();
            const auto target = weakButton.lock();
            if (notice && target && EndedOn(event, *target))
                notice->Press(i);
        });
        panel->addChild(button);
    }
    mSprite->addChild(panel);
    std::weak_ptr<LevelNotice> self = weak_from_this();
    std::weak_ptr<engine::Quad> weakDim = dim;
    dim->addEventListener(engine::Event::TOUCH, [self, weakDim](engine::Event& event) {
        const auto notice = self.lock();
        const auto target = weakDim.lock();
        // A negative mTapAfter turns taps off, and zero accepts them at once. The time compared
        // here is kept up to date by the repeated call below.
        if (!notice || !target || notice->mTapAfter < 0 || notice->mShownTime < notice->mTapAfter)
            return;
        if (EndedOn(event, *target))
            notice->Hide(nullptr);
    });
    if (root && root->PopupsRootSprite())
        root->PopupsRootSprite()->addChild(mSprite);
    if (clock) {
        const double start = clock->elapsedTime();
        // Runs even without an auto-hide time, because the tap delay needs mShownTime. Time is
        // taken as a difference from the start, so late calls add no drift.
        mAutoHide = clock->repeatCall(
            [self, start, autoHide]() {
                const auto notice = self.lock();
                const auto popups = ZestrelGame::PopupsJuggler();
                if (!notice || !popups)
                    return;
                notice->mShownTime = popups->elapsedTime() - start;
                if (autoHide > 0 && notice->mShownTime >= autoHide)
                    notice->Hide(nullptr);
            },
            1.0 / 60.0);
    }
}

void LevelNotice::Press(size_t button)
{
    if (!mShown || button >= mButtons.size())
        return;
    // Hide takes the function by value, so clearing mButtons there does not destroy the copy about
    // to run.
    Hide(mButtons[button].onPressed);
}

void LevelNotice::Hide(std::function<void()> then)
{
    if (!mShown)
        return;
    // Cleared first, so that a second Hide or Press returns early and no callback runs twice.
    mShown = false;
    // The list may hold the last reference; this one keeps the notice alive after the erase below.
    const auto keep = shared_from_this();
    if (mAutoHide)
        mAutoHide->cancel();
    mAutoHide.reset();
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
        mSprite.reset();
    }
    auto& visible = VisibleList();
    visible.erase(std::remove(visible.begin(), visible.end(), keep), visible.end());
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->SetGameTouchable(true, mRequesterId);
    // Taken out of the member first, so a callback that shows this notice again can set a new one.
    // The button's function runs before the general completion.
    auto hidden = std::move(mOnHidden);
    mOnHidden = nullptr;
    mButtons.clear();
    if (then)
        then();
    if (hidden)
        hidden();
}

void LevelNotice::DismissAll()
{
    // Works on a copy because Hide erases from the list itself.
    const auto visible = VisibleList();
    for (const auto& notice : visible) {
        notice->mOnHidden = nullptr;
        notice->Hide(nullptr);
    }
}
