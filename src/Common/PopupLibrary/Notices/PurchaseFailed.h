#pragma once

#include "Common/PopupLibrary/Notices/FailureNotice.h"

// The notice that a purchase did not go through.
class PurchaseFailed : public FailureNotice {
public:
    PurchaseFailed();
    void ReInitPopup(const PopupArgs& args) override;

protected:
    std::shared_ptr<engine::DisplayObjectContainer> Picture() override;
};
