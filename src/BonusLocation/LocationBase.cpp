/*
 * Runs a side map's life: build, fade in or out through black, avatars and teardown. Show and Hide
 * set the current location index at once and then start Fade, which darkens the screen, switches
 * the map's visibility under full black and clears the cover again before reporting through the
 * stored callbacks. The animating flag keeps a second fade from starting over a running one, and
 * mDeleted turns later calls and pending fade steps into no-ops.
 */
#include "BonusLocation/LocationBase.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Resources/MenuResources.h"
#include "Menu/MapPage/MapElements/AvatarsLayer.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Tween.h"
#include "engine/display/Quad.h"

LocationBase::LocationBase()
    : mMain(std::make_shared<engine::DisplayObjectContainer>())
    , black_out(engine::Quad::create(static_cast<float>(std::max(1, VisibleStage::Width())),
          static_cast<float>(std::max(1, VisibleStage::Height())), 0x000000))
{
}

void LocationBase::Build()
{
    addChild(mMain);
    addChild(black_out);
    black_out->setVisible(false);
}

void LocationBase::Show()
{
    if (mDeleted)
        return;
    MenuParameters::current_location_index = sub_location_index;
    Fade(true);
}

void LocationBase::Hide()
{
    if (mDeleted)
        return;
    MenuParameters::current_location_index = 0;
    Fade(false);
}

void LocationBase::InstantShow()
{
    if (mDeleted)
        return;
    MenuParameters::current_location_index = sub_location_index;
    if (const auto clock = ZestrelGame::RootClock())
        clock->removeTweens(black_out);
    // The fade's last step normally clears this flag; with the tweens removed it has to be cleared
    // here, or later fades would be refused.
    animating = false;
    mMain->setVisible(true);
    black_out->setVisible(false);
}

void LocationBase::Fade(bool in)
{
    if (animating)
        return;
    animating = true;
    // Until the cover is opaque the old view stays: hidden when fading in, still shown when fading
    // out.
    mMain->setVisible(!in);
    black_out->setVisible(true);
    black_out->setAlpha(0);
    const auto clock = ZestrelGame::RootClock();
    // The steps hold the location weakly, so a waiting tween doesn't keep it alive; each locks it
    // and gives up if it is gone or deleted.
    std::weak_ptr<LocationBase> self = std::static_pointer_cast<LocationBase>(shared_from_this());
    auto finish = [self, in]() {
        const auto location = self.lock();
        if (!location || location->mDeleted)
            return;
        location->animating = false;
        location->black_out->setVisible(false);
        if (in) {
            if (location->mOnShown)
                location->mOnShown();
        } else {
            if (location->mOnHided)
                location->mOnHided();
            location->setVisible(false);
        }
    };
    auto middle = [self, in, finish, clock]() {
        const auto location = self.lock();
        if (!location || location->mDeleted)
            return;
        location->mMain->setVisible(in);
        if (!clock) {
            finish();
            return;
        }
        auto down = clock->tween(location->black_out, FADE_TIME);
        down->fadeTo(0);
        down->setOnComplete(finish);
    };
    // Without a clock both steps run at once, so the callbacks fire before Fade returns.
    if (!clock) {
        middle();
        return;
    }
    auto up = clock->tween(black_out, FADE_TIME);
    up->fadeTo(1);
    up->setOnComplete(middle);
}

void LocationBase::updateAvatars()
{
    if (mAvatars)
        mAvatars->Delete();
    mAvatars = std::make_shared<AvatarsLayer>();
    const auto resources = ZestrelGame::MenuResourcesInstance();
    std::vector<AvatarsLayer::Entry> entries;
    // With no positions file the entries stay empty, yet the layer is still created and set up.
    if (const auto file = resources ? resources->GetXmlByName("AvatarsOnMapPositions_b" + std::to_string(sub_location_index)) : nullptr)
        entries = AvatarsLayer::ReadEntries(file->document_element());
    mAvatars->AddToParent(mMain);
    mAvatars->init(entries, 1, true);
}

void LocationBase::Delete()
{
    mDeleted = true;
    mMain->removeChildren();
    mMain->removeFromParent();
    if (const auto clock = ZestrelGame::RootClock())
        clock->removeTweens(black_out);
    black_out->removeFromParent();
    if (mAvatars)
        mAvatars->Delete();
    mAvatars.reset();
    mOnShown = mOnHided = nullptr;
}
