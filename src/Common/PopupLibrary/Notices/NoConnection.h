#pragma once

#include "Common/PopupLibrary/Notices/FailureNotice.h"

// The notice that the game cannot reach the network (or the level asked for has no data).
// A purchase the store has taken the money for borrows it with its own look: nothing is
// lost, the gold is on its way.
class NoConnection : public FailureNotice {
public:
    // Record key, true when the store has taken the player's money.
    static constexpr const char* PAID = "paid";

    NoConnection();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;

protected:
    std::shared_ptr<engine::DisplayObjectContainer> Picture() override;

private:
    std::shared_ptr<engine::DisplayObjectContainer> PaidPicture();
    void ShowLook(bool paid);
    void LayOutMessage(bool twoLines);

    std::shared_ptr<engine::DisplayObjectContainer> mPaidPicture;
    std::shared_ptr<engine::Image> mPaidMark;
};
