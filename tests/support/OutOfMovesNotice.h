#pragma once

#include "Common/PopupLibrary/LevelPopups/OutOfMovesNotification.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "ZestrelGame.h"

#include <memory>

namespace testsupport {

// The out-of-moves notice once it shows (its slide-in over), else null.
inline std::shared_ptr<OutOfMovesNotification> OutOfMovesNotice()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups || !popups->IsPopupCurrentlyVisible(PopupId::OUT_OF_MOVES_POPUP) || !popups->Sprite()->touchable())
        return nullptr;
    return std::static_pointer_cast<OutOfMovesNotification>(popups->GetPopupInstance(PopupId::OUT_OF_MOVES_POPUP));
}

} // namespace testsupport
