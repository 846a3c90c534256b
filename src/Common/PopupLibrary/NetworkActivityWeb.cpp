/*
 * Builds the overlay's box, texts and berry preloader, and steps the berries through a loop from
 * none to all five. The texts and the animation are siblings of the box, not its children, so each
 * is placed in stage coordinates on every layout. A berry's array index sets when it appears,
 * while its stacking number sets what it covers.
 */
#include "Common/PopupLibrary/NetworkActivityWeb.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/CommonPopupBase.h"
#include "Common/PopupsBase/PopupBase.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <algorithm>
#include <numbers>

void NetworkActivityWeb::BuildVariant()
{
    mBox = MakeBuilt<CommonPopupBase>(190, 165, std::nullopt);
    // Half of 190 by 165, so that the layout can put the box's middle straight on the stage's
    // middle.
    mBox->setPivotX(95);
    mBox->setPivotY(82.5f);
    addChild(mBox);
    title_tf = PopupRoutines::NewText(160, 18, UtilFunctions::GetTranslatedString("NetworkActivity/title"), 18, 0x774113,
        0xEEA74B);
    description_tf = PopupRoutines::NewText(160, 18,
        UtilFunctions::GetTranslatedString("NetworkActivity/defaultMessage"), 18, 0x774113, 0xEEA74B);
    addChild(title_tf);
    addChild(description_tf);
    mAnimation = std::make_shared<engine::DisplayObjectContainer>();
    mAnimation->addChild(PopupRoutines::NewImage("wooden_preloader_bg"));
    struct Place {
        float x, y, scale, degrees;
        int stacking;
    };
    // Rows follow the order of appearance. The fifth berry has stacking 1: it appears last but is
    // drawn beneath the other four.
    const Place places[5] = {{28.05f, 47.26f, 0.84f, 8.1f, 2}, {65.94f, 36.43f, 0.85f, 44.9f, 4},
        {28.54f, 18.21f, 0.89f, 44.9f, 3}, {58.06f, 35.44f, 0.7f, -44.9f, 5}, {31.1f, 19.9f, 1, 0, 1}};
    // Children are drawn in the order they are added, hence one pass per stacking number. The
    // numbers must be 1 to 5 without repeats or gaps; a skipped berry would stay null and break
    // RestartAnimation.
    for (int stack = 1; stack <= 5; ++stack)
        for (size_t i = 0; i < mBerries.size(); ++i) {
            if (places[i].stacking != stack)
                continue;
            mBerries[i] = PopupRoutines::NewImage("wooden_preloader_berry");
            mBerries[i]->setX(places[i].x);
            mBerries[i]->setY(places[i].y);
            mBerries[i]->setScale(places[i].scale);
            mBerries[i]->setRotation(places[i].degrees * std::numbers::pi_v<float> / 180);
            mAnimation->addChild(mBerries[i]);
        }
    // Added after the berries so that it lies over them.
    auto shine = PopupRoutines::NewImage("wooden_preloader_shine");
    shine->setTouchable(false);
    shine->setX(22.35f);
    shine->setY(10.4f);
    mAnimation->addChild(shine);
    addChild(mAnimation);
}

void NetworkActivityWeb::LayoutVariant()
{
    const auto W = static_cast<float>(VisibleStage::Width());
    const auto H = static_cast<float>(VisibleStage::Height());
    mBox->setX(W / 2);
    mBox->setY(H / 2);
    title_tf->setX(W / 2 - title_tf->boxWidth() / 2);
    // The 82.5 is half the box height. On a stage 600 high the title starts at 235.5, 18 below the
    // box's top edge, and the description ends at 364.5, 18 above its bottom edge.
    title_tf->setY(H / 2 - 82.5f + 18);
    description_tf->setX(W / 2 - description_tf->boxWidth() / 2);
    description_tf->setY(H / 2 + 82.5f - 18 - description_tf->boxHeight());
    const engine::Rectangle bounds = mAnimation->bounds();
    // The last term is how far the drawn content lies from the container's origin; taking it off
    // centres the content itself. With W 800, width 100 and an offset of -5, x becomes 355 and the
    // content starts at 350. The offset does not depend on the position, so repeated layouts
    // agree.
    mAnimation->setX(W / 2 - bounds.width / 2 - (bounds.x - mAnimation->x()));
    mAnimation->setY(H / 2 - bounds.height / 2 - (bounds.y - mAnimation->y()));
    CoordinatesNormalization::NormalizeCoords(title_tf);
    CoordinatesNormalization::NormalizeCoords(description_tf);
    CoordinatesNormalization::NormalizeCoords(mAnimation);
}

void NetworkActivityWeb::RestartAnimation()
{
    for (const auto& berry : mBerries)
        berry->setVisible(false);
    step = 0;
    // A full delay puts the first change on the 40th frame.
    delay = frames_per_change;
}

void NetworkActivityWeb::StepAnimation()
{
    if (--delay > 0)
        return;
    delay = frames_per_change;
    // Step 0 shows no berry and step 5 shows all. As a restart begins at step 0, the first change
    // still shows none and the first berry comes with the second, on frame 80.
    for (size_t i = 0; i < mBerries.size(); ++i)
        mBerries[i]->setVisible(step >= static_cast<int>(i) + 1);
    // Six steps of 40 frames make a loop of 240 frames.
    if (++step > 5)
        step = 0;
}

int NetworkActivityWeb::VisibleBerries() const
{
    return static_cast<int>(std::count_if(mBerries.begin(), mBerries.end(), [](const auto& b) { return b->visible(); }));
}
