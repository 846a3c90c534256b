/*
 * Drives the overlay through its fade: the parts are built on the first turnOn or turnOff, the
 * dark quad is tweened on the popups juggler, and the end of the fade-in reveals the box and
 * starts the per-frame animation. Turning off hides everything at once and cancels what the
 * fade-in had pending. Subclasses supply the box, texts and animation through the variant hooks.
 */
#include "Common/PopupLibrary/NetworkActivity.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/CommonPopupBase.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

void NetworkActivity::Build()
{
    if (initialized)
        return;
    initialized = true;
    black_out = std::make_shared<engine::Quad>(1000, 1000, 0x000000);
    black_out->setAlpha(0);
    addChild(black_out);
    // The quad is already a child here, so the variant's parts are drawn above it. The hook has to
    // create title_tf, which is registered right after.
    BuildVariant();
    TextFieldRoutines::RegisterTextField(title_tf, "NetworkActivity/title");
    SetBoxVisible(false);
    setVisible(false);
    LayoutVariant();
}

void NetworkActivity::OnResize()
{
    // Before Build there are no parts to place; Build does the first layout itself.
    if (initialized)
        LayoutVariant();
}

bool NetworkActivity::BoxShown() const { return mBox && mBox->visible(); }

void NetworkActivity::SetBoxVisible(bool visible)
{
    // The casts give four different pointer types one common type for the list. Parts a variant
    // has not created are skipped.
    for (const auto& part : {std::static_pointer_cast<engine::DisplayObject>(mBox),
             std::static_pointer_cast<engine::DisplayObject>(title_tf),
             std::static_pointer_cast<engine::DisplayObject>(description_tf),
             std::static_pointer_cast<engine::DisplayObject>(mAnimation)})
        if (part)
            part->setVisible(visible);
}

void NetworkActivity::turnOn(const std::string& message)
{
    Build();
    // An empty message keeps the text already shown, be it the default or that of an earlier call.
    if (!message.empty())
        description_tf->setText(message);
    mOn = true;
    setVisible(true);
    black_out->setVisible(true);
    const auto clock = ZestrelGame::PopupsJuggler();
    if (!clock) {
        black_out->setAlpha(DARK_ALPHA);
        SetBoxVisible(true);
        RestartAnimation();
        return;
    }
    // A return fade left from turnOff would otherwise finish during this one and hide the quad.
    clock->removeTweens(black_out);
    clock->tween(black_out, FADE_TIME, engine::Transitions::EASE_IN_CUBIC)->fadeTo(DARK_ALPHA).setOnComplete([this]() {
        if (const auto popups = ZestrelGame::PopupsJuggler())
            popups->removeTweens(black_out);
        SetBoxVisible(true);
        RestartAnimation();
        // Id 0 means no listener, so a second turnOn while the overlay shows does not make the
        // animation step twice a frame.
        if (mFrameListener == 0)
            mFrameListener = addEventListener(engine::Event::ENTER_FRAME, [this](engine::Event&) { StepAnimation(); });
    });
}

void NetworkActivity::StopAnimation()
{
    if (mFrameListener != 0)
        removeEventListener(engine::Event::ENTER_FRAME, mFrameListener);
    mFrameListener = 0;
}

void NetworkActivity::turnOff()
{
    Build();
    const auto clock = ZestrelGame::PopupsJuggler();
    // Without this, a fade-in still under way would complete later and bring the box back after
    // the overlay was turned off.
    if (clock)
        clock->removeTweens(black_out);
    mOn = false;
    SetBoxVisible(false);
    setVisible(false);
    StopAnimation();
    if (!clock) {
        black_out->setAlpha(0);
        return;
    }
    // Unseen: the quad only returns to alpha 0, from where a new fade-in starts.
    clock->tween(black_out, FADE_TIME, engine::Transitions::EASE_IN_CUBIC)->fadeTo(0).setOnComplete([this]() {
        black_out->setVisible(false);
    });
}
