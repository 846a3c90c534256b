#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

// The stand-in frame of a shop, social or system popup whose own class is not in the game
// yet: it shows, locks the game like any popup and closes by its close button.
class PendingPopup : public CommonPopupBase {
public:
    explicit PendingPopup(int id);
    void Build() override;
};
