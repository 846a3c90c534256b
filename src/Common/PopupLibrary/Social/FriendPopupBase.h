#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class TextField;
}
class GroupAvatarLoader;
class TiledButton3;

// What the friend beaten and friend passed popups share: the wooden body with its title
// board and close cross, the blue Share button on its plate, and the pictures that arrive
// for user ids (a picture already placed only takes the new texture).
class FriendPopupBase : public CommonPopupBase {
public:
    FriendPopupBase(int id, float width, float height, std::string prefix);
    void Build() override;
    void OnHided() override;
    virtual void OnShareButtonClicked() = 0;
    void OnCloseButtonClicked();

    const std::shared_ptr<engine::TextField>& Title() const { return mTitle; }
    // The pictures placed this show, with their user ids (frames under no user).
    struct Placed {
        std::string user_id;
        std::shared_ptr<engine::Image> image;
    };
    const std::vector<Placed>& PlacedPictures() const { return mPlaced; }

protected:
    // A picture of a user arrived: its place, or false to leave it out.
    virtual bool PlaceFor(const std::string& userId, float& x, float& y, float& side) = 0;
    void LoadPictures(const std::vector<std::string>& ids);
    void placeAvatars(const std::string& regionName);
    std::shared_ptr<engine::TextField> AddText(float x, float y, float width, float height, float size,
        std::uint32_t color, std::uint32_t glow);
    std::shared_ptr<engine::Image> AddImage(const std::string& texture, float x, float y);
    std::shared_ptr<engine::Image> AddFallbackPicture(float x, float y, float side);

    int mId;
    float mWidth;
    float mHeight;
    std::string mPrefix;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<TiledButton3> mShare;
    std::shared_ptr<GroupAvatarLoader> mLoader;
    std::vector<Placed> mPlaced;
};
