#pragma once

#include <memory>

namespace engine {
class DelayedCall;
class DisplayObjectContainer;
class Image;
}

// The corner icon of the connection state: slides in at each probe result, out 3 s later.
class NetworkStatus {
public:
    static constexpr double SLIDE_TIME = 0.4;
    static constexpr double SHOW_TIME = 3;

    NetworkStatus();
    ~NetworkStatus();
    // Builds the icon on the first call only.
    void Init();
    void alignToCorner();
    void stateChanged();
    void hideAll();
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    bool Built() const { return mBuilt; }
    const std::shared_ptr<engine::Image>& ConnectedImage() const { return connected_image; }
    const std::shared_ptr<engine::Image>& DisconnectedImage() const { return disconnected_image; }

private:
    void SlideTo(const std::shared_ptr<engine::Image>& image, float x);

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<engine::Image> connected_image;
    std::shared_ptr<engine::Image> disconnected_image;
    std::shared_ptr<engine::DelayedCall> hide_timer;
    int mListener = -1;
    bool mBuilt = false;
};
