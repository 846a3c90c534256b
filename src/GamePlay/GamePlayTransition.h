#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "TouchableRequests.h"

namespace engine {
class DisplayObjectContainer;
class Tween;
}

// Slides the whole level screen, as the in-level settings do to make room.
class GamePlayTransition : public IDeleteable {
public:
    explicit GamePlayTransition(std::shared_ptr<engine::DisplayObjectContainer> root);

    // During a running slide the new completion runs at once and the slide goes on.
    void StartTransition(double x, double y, double time, const std::string& easing, std::function<void()> onComplete);
    bool IsActive() const { return mIsActive; }
    void Delete() override;

private:
    std::shared_ptr<engine::DisplayObjectContainer> mRoot;
    std::function<void()> mOnComplete;
    bool mIsActive = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
