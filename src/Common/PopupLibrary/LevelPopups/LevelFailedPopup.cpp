/*
 * Shows why a level was lost and how far its goals got, and offers another try. ReInitPopup takes
 * the reason and goal data from the exit record, then rebuilds the goals strip and the reason
 * text. Closing sets a flag that makes OnHided leave to the menu, while trying again queues the
 * level enter popup instead. The popup holds the goal data from ReInitPopup until OnHided, which
 * deletes it.
 */
#include "Common/PopupLibrary/LevelPopups/LevelFailedPopup.h"

#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/Goals/GoalsData.h"
#include "Common/PopupLibrary/LevelPopups/LevelEndGoals.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace {
constexpr float CENTRE = LevelPopupBase::WIDTH / 2;
}

LevelFailedPopup::LevelFailedPopup()
    : LevelPopupBase([this]() { OnCloseButtonClicked(); })
{
}

void LevelFailedPopup::Build()
{
    LevelPopupBase::Build();
    const float c = CENTRE;
    retry_button = AddPlayButton("LevelFailedPopup/tryAgainButton", [this]() { OnPlayButtonClicked(); });

    auto picture = PopupRoutines::NewImage("wooden_failed_main_image");
    picture->setPivotX(picture->width() / 2);
    picture->setPivotY(picture->height() / 2);
    picture->setX(c);
    // The pivot is at the picture's middle, so adding half the height puts its top edge at 67.28.
    picture->setY(67.28f + picture->height() / 2);
    // Inserted at the index of the text layer, which moves up by one, so the title and other texts
    // are drawn over the picture.
    addChildAt(picture, getChildIndex(texts_layer.get()));

    reason_tf = PopupRoutines::NewText(192, 20, " ", 20, 0x7A4213, 0xF1A84A, true);
    reason_tf->setX(c - 96);
    reason_tf->setY(48.25f);
    texts_layer->addChild(reason_tf);
    goals_tf = PopupRoutines::NewText(130, 20, UtilFunctions::GetTranslatedString("Goals/MainTitle"), 20, 0x7A4213,
        0xF1A84A, true);
    goals_tf->setX(c - 65);
    goals_tf->setY(125);
    TextFieldRoutines::RegisterTextField(goals_tf, "Goals/MainTitle");
    texts_layer->addChild(goals_tf);
}

void LevelFailedPopup::ReInitPopup(const PopupArgs& args)
{
    if (args.IsNone())
        return;
    level_number = args.GetInt("level_number");
    title_tf->setText(UtilFunctions::GetTranslatedString("LevelFailedPopup/title", {std::to_string(level_number)}));
    close_pressed = false;
    const auto& record = args.ExitParams();
    // Without an exit record the popup still works: the reason is unknown, the text stays blank
    // and setGoals removes any old strip.
    reason = record ? record->reason() : ExitLevelReason::UNKNOWN;
    mGoalsData = record ? record->goal_data() : nullptr;
    setGoals();
    setTexts();
}

void LevelFailedPopup::setGoals()
{
    goals = LevelEndGoals::Replace(*this, goals, LevelEndGoals::Kind::Failed, mGoalsData);
}

void LevelFailedPopup::setTexts()
{
    // A reason with no text of its own leaves the key empty, and a single space then clears the
    // text of the previous show.
    std::string key;
    if (reason == ExitLevelReason::OUT_OF_MOVES)
        key = "LevelFailedPopup/reasonOutOfMoves";
    else if (reason == ExitLevelReason::PRESS_EXIT)
        key = "LevelFailedPopup/reasonPressExit";
    else if (reason == ExitLevelReason::RESHUFFLE_IMPOSSIBLE)
        key = "LevelFailedPopup/reasonReshuffleImpossible";
    reason_tf->setText(key.empty() ? std::string(" ") : UtilFunctions::GetTranslatedString(key));
}

void LevelFailedPopup::OnCloseButtonClicked()
{
    close_pressed = true;
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::LEVEL_FAILED_POPUP);
}

void LevelFailedPopup::OnPlayButtonClicked()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    popups->HidePopup(PopupId::LEVEL_FAILED_POPUP);
    // The retry flag travels through the enter popup to the level start. close_pressed stays false
    // on this path, so OnHided does not leave to the menu.
    popups->AddToQueue(PopupId::LEVEL_ENTER_POPUP, 0, PopupArgs{{"level_number", level_number}, {"retry", true}});
    popups->ShowAllQueue();
}

void LevelFailedPopup::OnHided()
{
    LevelPopupBase::OnHided();
    if (close_pressed && !ZestrelGame::IsMenuActive())
        if (const auto handler = GamePlay::LevelExitHandlerInstance())
            handler->LeaveToMenu();
    // The strip copied what it needs while it was built, so it does not depend on this data any
    // more.
    if (mGoalsData)
        mGoalsData->Delete();
    mGoalsData.reset();
}
