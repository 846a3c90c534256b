/*
 * Lays out the shared body of a failure popup and leaves the picture to the subclass. Build runs
 * the base build first, then adds header, picture, mark, message and button, and centres the
 * result. The message starts as a single space, so a subclass puts the real text in afterwards,
 * through a field that exists only once Build has run. The cross and the green button both end in
 * HidePopup with the same id.
 */
#include "Common/PopupLibrary/Notices/FailureNotice.h"

#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

// The cross's lambda copies the id parameter instead of reading mId, because the base class is
// constructed before this class's members are.
FailureNotice::FailureNotice(int id, float width, float height, std::string titleKey, std::string buttonKey)
    : CommonPopupBase(width, height,
          PopupCloseButtonParams(
              [id]() {
                  if (const auto popups = ZestrelGame::PopupsManagerInstance())
                      popups->HidePopup(id);
              },
              "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2", -28, 28)),
      mId(id), mTitleKey(std::move(titleKey)), mButtonKey(std::move(buttonKey))
{
}

std::shared_ptr<engine::Image> FailureNotice::Asset(const std::string& name)
{
    const auto assets = ZestrelGame::PopupAssetsResourcesInstance();
    // A null resource store and a null texture end in the same check below.
    const auto texture = assets ? assets->GetTexture(name) : nullptr;
    if (!texture)
        UtilFunctions::FatalError("texture not exist: " + name);
    return std::make_shared<engine::Image>(texture);
}

void FailureNotice::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    const float width = pop_up_width;
    ConfirmationParts::AddHeader(*this, width, mTitleKey, 20, mTitle);
    // Picture is pure virtual, so it is called here and not in the constructor, where the subclass
    // does not exist yet.
    mPicture = Picture();
    mPicture->setX(width / 2);
    mPicture->setY(32);
    addChild(mPicture);
    mMark = PopupRoutines::NewImage("wooden_task_failed");
    mMark->setX(24);
    mMark->setY(pop_up_height - 86);
    addChild(mMark);
    mMessage = PopupRoutines::NewText(width - 70, 20, " ", 16, 0x774113, 0xEEA74B, false, engine::HAlign::Left);
    mMessage->setX(24 + mMark->width() + 6);
    // Taking off half of the 20-high text box puts its middle level with the middle of the mark.
    mMessage->setY(mMark->y() + mMark->height() / 2 - 10);
    addChild(mMessage);
    mButton = ConfirmationParts::NewButton("wooden_common_green", mButtonKey, 110, 18, 0x128907, 130);
    mButton->setX(width / 2);
    mButton->setY(pop_up_height - 34);
    mButton->CallBackOnTriggered([this](const std::optional<std::string>&) { OnButtonClicked(); });
    addChild(mButton);
    AlignToStageCenter();
}

void FailureNotice::OnButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(mId);
}
