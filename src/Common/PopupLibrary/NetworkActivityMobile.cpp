/*
 * Builds the overlay's box with its header, texts and antenna, and plays the antenna bars as a
 * loop that fills and then empties. All parts are children of the box and use its coordinates, so
 * centring on the stage moves only the box. Switching the overlay also sets a global flag in
 * MenuParameters.
 */
#include "Common/PopupLibrary/NetworkActivityMobile.h"

#include "Common/GameOptions/MenuParameters.h"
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

void NetworkActivityMobile::BuildVariant()
{
    mBox = MakeBuilt<CommonPopupBase>(240, 230, std::nullopt);
    addChild(mBox);
    auto header = PopupRoutines::NewImage("wooden_header", true);
    header->setX(120);
    header->setY(10);
    mBox->addChild(header);
    title_tf = PopupRoutines::NewText(header->width() - 10, 22, UtilFunctions::GetTranslatedString("NetworkActivity/title"),
        22, 0xFFFFFF, 0x8E4B07);
    // With the pivot in the middle of the text, x 120 centres it on the 240 wide box.
    title_tf->setPivotX(title_tf->boxWidth() / 2);
    title_tf->setPivotY(11);
    title_tf->setX(120);
    title_tf->setY(10);
    mBox->addChild(title_tf);
    mAnimation = std::make_shared<engine::DisplayObjectContainer>();
    mAnimation->addChild(PopupRoutines::NewImage("na_antenna_bg"));
    const float places[3][2] = {{29, 48}, {15, 24}, {1, 0}};
    for (size_t i = 0; i < mBars.size(); ++i) {
        mBars[i] = PopupRoutines::NewImage("na_antenna_" + std::to_string(i + 1));
        mBars[i]->setX(places[i][0]);
        mBars[i]->setY(places[i][1]);
        mAnimation->addChild(mBars[i]);
    }
    // The width is read after the background and bars are added, since it depends on them.
    mAnimation->setX(120 - mAnimation->width() / 2);
    mAnimation->setY(52);
    mBox->addChild(mAnimation);
    description_tf = PopupRoutines::NewText(185, 35, UtilFunctions::GetTranslatedString("NetworkActivity/defaultMessage"),
        18, 0xFFFFFF, 0xE9A243);
    // Half of the 185 text width is 92.5, so the text runs from 27.5 to 212.5 inside the box.
    description_tf->setX(120 - 92.5f);
    description_tf->setY(160);
    mBox->addChild(description_tf);
}

void NetworkActivityMobile::LayoutVariant()
{
    // The 240 and 230 repeat the box size from BuildVariant and must change with it. On a stage
    // 480 wide the box starts at 120.
    mBox->setX((static_cast<float>(VisibleStage::Width()) - 240) / 2);
    mBox->setY((static_cast<float>(VisibleStage::Height()) - 230) / 2);
    CoordinatesNormalization::NormalizeCoords(mBox);
    CoordinatesNormalization::NormalizeCoords(mAnimation);
    CoordinatesNormalization::NormalizeCoords(title_tf);
    CoordinatesNormalization::NormalizeCoords(description_tf);
}

void NetworkActivityMobile::turnOn(const std::string& message)
{
    NetworkActivity::turnOn(message);
    // The flag rises with the start of the fade-in, before the box can be seen.
    MenuParameters::network_activity = true;
}

void NetworkActivityMobile::turnOff()
{
    NetworkActivity::turnOff();
    MenuParameters::network_activity = false;
}

void NetworkActivityMobile::RestartAnimation()
{
    // Hiding all the bars and counting upwards belong together: StepAnimation relies on finding a
    // hidden bar while it increases.
    for (const auto& bar : mBars)
        bar->setVisible(false);
    animation_increase = true;
}

void NetworkActivityMobile::StepAnimation()
{
    // Six calls return early and the seventh makes a change, so a full cycle of six changes lasts
    // 42 frames.
    if (++animation_counter <= 6)
        return;
    animation_counter = 0;
    if (animation_increase) {
        // The search cannot come up empty, because the direction turns as soon as the last bar is
        // reached. The bars go 100, 110, 111 and then 011, 001, 000.
        const auto hidden = std::find_if(mBars.begin(), mBars.end(), [](const auto& bar) { return !bar->visible(); });
        (*hidden)->setVisible(true);
        if (hidden == mBars.end() - 1)
            animation_increase = false;
    } else {
        // Bars leave in the order they came, starting with the first, so the last one is again the
        // turning point.
        const auto shown = std::find_if(mBars.begin(), mBars.end(), [](const auto& bar) { return bar->visible(); });
        (*shown)->setVisible(false);
        if (shown == mBars.end() - 1)
            animation_increase = true;
    }
}

int NetworkActivityMobile::VisibleBars() const
{
    // Counts the bars' own flags, whatever the visibility of the overlay around them.
    return static_cast<int>(std::count_if(mBars.begin(), mBars.end(), [](const auto& bar) { return bar->visible(); }));
}
