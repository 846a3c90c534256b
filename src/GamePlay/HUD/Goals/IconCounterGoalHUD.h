/*
 * Holds what the icon-and-number displays share: building the two parts, normalizing them, showing
 * a count, placing the container and taking it all down. A derived display sets the counter's
 * offset from the icon in its OnResize and then calls Place, and passes its remaining count to
 * ShowLeft. After DeleteParts the sprite and counter are null, which OnNormalizeCoords and
 * ShowLeft check.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Items/Item.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/RasterDigitText.h"
#include "GamePlay/HUD/Goals/GoalsShared.h"
#include "GamePlay/HUD/Goals/ToCollectCounterFont.h"
#include "engine/display/Image.h"

// The ginger and fires displays: an icon and, beside or below it, the red number of what
// is still to do; no show-in of their own.
template <class Interface>
class IconCounterGoalHUD : public GoalPart<Interface> {
public:
    IconCounterGoalHUD(bool mobile, const std::shared_ptr<engine::Texture>& icon)
        : mMobile(mobile), mToCollectCounterFont(std::make_shared<ToCollectCounterFont>(mobile))
    {
        mIcon = ImageRoutines::NewDefaultImage(icon);
        mCounter = mToCollectCounterFont->GetNewRasterDigitText(Item::FIRST_BERRY);
        // The base is a template that depends on Interface, so its members are found only through
        // this->.
        this->mSprite->addChild(mIcon);
        this->mSprite->addChild(mCounter);
    }

    void OnNormalizeCoords() override
    {
        if (!this->mSprite) return;
        CoordinatesNormalization::NormalizeCoords(this->mSprite);
        CoordinatesNormalization::NormalizeCoords(mIcon);
        CoordinatesNormalization::NormalizeCoords(mCounter);
        mCounter->OnNormalizeCoords();
    }
    void PrepareForLevelShowing() override {}
    void OnShowingLevel(std::function<void()> onComplete) override
    {
        if (onComplete) onComplete();
    }
    const std::shared_ptr<RasterDigitText>& Counter() const { return mCounter; }
    const std::shared_ptr<engine::Image>& Icon() const { return mIcon; }

protected:
    void ShowLeft(int left)
    {
        if (!mCounter) return;
        // Overshoot shows as zero: 7 done of 5 wanted gives -2, shown as 0.
        mCounter->setText(std::to_string(std::max(0, left)));
        // The width changes with the digits, as from 10 to 9, so the pivot is set again after the
        // text. That keeps the number centred on the position OnResize gave it.
        mCounter->setPivotX(mCounter->width() / 2);
        mCounter->setPivotY(mCounter->height() / 2);
    }
    // The side panel's fixed place; on the phone the left edge halfway down in landscape,
    // the top centre in portrait.
    void Place(double webX, double webY, double landscapeX)
    {
        // The web pair holds unless mobile is set. On a phone stage 640 high in landscape y is 320
        // and x is landscapeX; in portrait, 400 wide, x is 200 and y is 40.
        double x = webX, y = webY;
        if (mMobile && VisibleStage::IsLandscape()) {
            x = landscapeX;
            y = VisibleStage::Height() / 2.0;
        } else if (mMobile) {
            x = VisibleStage::Width() / 2.0;
            y = 40;
        }
        this->mSprite->setX(static_cast<float>(x));
        this->mSprite->setY(static_cast<float>(y));
    }
    void DeleteParts()
    {
        // These drop this class's own references; the sprite still holds both parts as children
        // until it is disposed. The font goes last, since the counter was made from it.
        mIcon.reset();
        mCounter.reset();
        this->DisposeSprite();
        if (mToCollectCounterFont) mToCollectCounterFont->Delete();
        mToCollectCounterFont.reset();
    }

    bool mMobile;
    std::shared_ptr<ToCollectCounterFont> mToCollectCounterFont;
    std::shared_ptr<engine::Image> mIcon;
    std::shared_ptr<RasterDigitText> mCounter;
};
