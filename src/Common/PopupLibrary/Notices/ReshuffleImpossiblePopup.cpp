/*
 * Shows a fixed title and message with one OK button, then reports back once hidden. ReInitPopup
 * stores the call-back, the button asks the manager to hide the popup, and OnHided runs the
 * call-back at most once for each time it was set.
 */
#include "Common/PopupLibrary/Notices/ReshuffleImpossiblePopup.h"

#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/text/TextField.h"

ReshuffleImpossiblePopup::ReshuffleImpossiblePopup()
    : CommonPopupBase(200, 150, std::nullopt)
{
}

void ReshuffleImpossiblePopup::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    ConfirmationParts::AddHeader(*this, 200, "ReshuffleImpossiblePopup/title", 20, mTitle);
    auto message = PopupRoutines::NewText(160, 60, UtilFunctions::GetTranslatedString("ReshuffleImpossiblePopup/message"),
        12 * 0.9f, 0x774113, 0xEEA74B);
    message->setMultiLine(true);
    message->setWordWrap(true);
    // The 160-wide text in a 200-wide popup leaves 20 on each side.
    message->setX(20);
    message->setY(35);
    addChild(message);
    mOk = ConfirmationParts::NewButton("wooden_common_green", "ReshuffleImpossiblePopup/okButton", 95, 18, 0x128907, 95);
    mOk->setX(100);
    mOk->setY(115);
    mOk->CallBackOnTriggered([this](const std::optional<std::string>&) { OnOkButtonClicked(); });
    addChild(mOk);
    AlignToStageCenter();
}

void ReshuffleImpossiblePopup::ReInitPopup(const PopupArgs& args) { mOnComplete = args.GetFunction("onComplete"); }

void ReshuffleImpossiblePopup::OnOkButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::RESHUFFLE_IMPOSSIBLE_POPUP);
}

void ReshuffleImpossiblePopup::OnHided()
{
    // The call-back is taken out of the member before it runs. It may then set a new one through
    // ReInitPopup without losing it, and a second OnHided finds nothing to run.
    auto callback = std::move(mOnComplete);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    mOnComplete = nullptr;
    if (callback)
        callback();
}
