/*
 * Puts up a 260 by 160 frame with nothing added to the base build, centred on the stage; its cross
 * hides the id given to the constructor.
 */
#include "Common/PopupLibrary/PendingPopup.h"

#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "ZestrelGame.h"

PendingPopup::PendingPopup(int id)
    : CommonPopupBase(260, 160,
          PopupCloseButtonParams(
              [id]() {
                  if (const auto popups = ZestrelGame::PopupsManagerInstance())
                      popups->HidePopup(id);
              },
              "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2", -28, 28))
{
}

void PendingPopup::Build()
{
    CommonPopupBase::Build();
    AlignToStageCenter();
}
