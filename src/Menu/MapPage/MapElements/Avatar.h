#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Texture;
}

// One framed friend picture on the map, a placeholder until the picture arrives.
class Avatar : public engine::DisplayObjectContainer {
public:
    static std::shared_ptr<Avatar> Create(std::shared_ptr<engine::Texture> texture, std::string userId);
    explicit Avatar(std::string userId) : mUserId(std::move(userId)) {}
    void UpdateTexture(std::shared_ptr<engine::Texture> texture);
    void Expanded(bool value) { mExpanded = value; }
    bool IsExpanded() const { return mExpanded; }
    const std::string& UserId() const { return mUserId; }
    void RemoveFromParent();

private:
    void Build(std::shared_ptr<engine::Texture> texture);
    std::string mUserId;
    std::shared_ptr<engine::Image> mPicture;
    std::shared_ptr<engine::Image> mFrame;
    bool mExpanded = false;
};
