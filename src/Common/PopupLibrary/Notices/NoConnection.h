#pragma once

#include "Common/PopupLibrary/Notices/FailureNotice.h"

// The notice that the game cannot reach the network (or the level asked for has no data).
class NoConnection : public FailureNotice {
public:
    NoConnection();
    void ReInitPopup(const PopupArgs& args) override;

protected:
    std::shared_ptr<engine::DisplayObjectContainer> Picture() override;
};
