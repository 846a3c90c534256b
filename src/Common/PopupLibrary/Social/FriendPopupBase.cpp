/*
 * Builds the wooden body that the friend popups share and fills it with user pictures as they
 * arrive. Build lays down the title, the plate and the Share button, and a derived class hands
 * user ids to LoadPictures. The loader reports finished pictures by region name; placeAvatars
 * turns the name back into a user id and asks PlaceFor where it goes. mPlaced remembers what was
 * put on the popup, and OnHided takes it all away so that the next show starts without old
 * pictures.
 */
#include "Common/PopupLibrary/Social/FriendPopupBase.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "engine/render/TextureAtlas.h"

// The close handler captures the id parameter by value because the base class is constructed
// first, when mId does not exist yet.
FriendPopupBase::FriendPopupBase(int id, float width, float height, std::string prefix)
    : CommonPopupBase(width, height,
          PopupCloseButtonParams(
              [id]() {
                  if (const auto popups = ZestrelGame::PopupsManagerInstance())
                      popups->HidePopup(id);
              },
              "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2", -28, 28))
    , mId(id)
    , mWidth(width)
    , mHeight(height)
    , mPrefix(std::move(prefix))
{
    header_overflow = 27;
}

void FriendPopupBase::Build()
{
    CommonPopupBase::Build();
    ConfirmationParts::AddHeader(*this, mWidth, mPrefix + "/title", 24, mTitle);
    const auto plateSkin = std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3,
        PopupRoutines::Texture("wooden_under_button"));
    auto plate = std::make_shared<Scale9Image>(plateSkin);
    plate->setWidth(125);
    plate->setHeight(35);
    // The plate is placed by its top left corner: half of 125 and half of 35 come off, so its
    // middle falls on the point given to the button below.
    plate->setX(mWidth / 2 - 62.5f);
    plate->setY(mHeight - 30 - 17.5f);
    addChild(plate);
    mShare = ConfirmationParts::NewButton("wooden_common_blue", mPrefix + "/shareButton", 90, 20, 0x173F8F, 110);
    mShare->setX(mWidth / 2);
    mShare->setY(mHeight - 30);
    mShare->CallBackOnTriggered([this](const std::optional<std::string>&) { OnShareButtonClicked(); });
    addChild(mShare);
    AlignToStageCenter();
}

void FriendPopupBase::OnCloseButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(mId);
}

std::shared_ptr<engine::TextField> FriendPopupBase::AddText(float x, float y, float width, float height, float size,
    std::uint32_t color, std::uint32_t glow)
{
    auto text = PopupRoutines::NewText(width, height, "", size, color, glow);
    // The given x and y are the middle of the text box: x 150 with width 100 puts its left edge at
    // 100.
    text->setX(x - width / 2);
    text->setY(y - height / 2);
    addChild(text);
    return text;
}

std::shared_ptr<engine::Image> FriendPopupBase::AddFallbackPicture(float x, float y, float side)
{
    // Shown until the friend's own picture arrives, and where it never does.
    auto image = AddImage("wooden_user_avatar", x, y);
    image->setWidth(side);
    image->setHeight(side);
    return image;
}

std::shared_ptr<engine::Image> FriendPopupBase::AddImage(const std::string& texture, float x, float y)
{
    auto image = PopupRoutines::NewImage(texture, true);
    image->setX(x);
    image->setY(y);
    addChild(image);
    return image;
}

void FriendPopupBase::LoadPictures(const std::vector<std::string>& ids)
{
    if (mLoader) {
        mLoader->deleteCallbacks();
        mLoader->Delete();
    }
    mLoader = GroupAvatarLoader::Create(false, 64);
    // shared_from_this needs a shared_ptr that already owns the popup, so this must not be reached
    // from a constructor. The weak pointer lets a picture arrive after the popup is gone.
    std::weak_ptr<FriendPopupBase> weak = std::static_pointer_cast<FriendPopupBase>(shared_from_this());
    mLoader->getAvatars(
        ids,
        [weak](const std::string& region) {
            if (const auto self = weak.lock())
                self->placeAvatars(region);
        },
        64);
}

void FriendPopupBase::placeAvatars(const std::string& regionName)
{
    if (!mLoader || !mLoader->texture_atlas)
        return;
    // "123_avatar_64" gives the user id "123"; a name that is nothing but the suffix is ignored.
    const std::string suffix = "_avatar_64";
    if (regionName.size() <= suffix.size() || regionName.compare(regionName.size() - suffix.size(), suffix.size(), suffix) != 0)
        return;
    const std::string userId = regionName.substr(0, regionName.size() - suffix.size());
    const auto texture = mLoader->texture_atlas->texture(regionName);
    if (!texture)
        return;
    for (Placed& placed : mPlaced)
        if (placed.user_id == userId) {
            // Drawn again after a lost graphics context: the same picture, a new texture.
            placed.image->setTexture(texture);
            return;
        }
    // The side stays 30 unless PlaceFor changes it, and x and y are the middle of the picture: x
    // 100 with side 30 puts the left edge at 85.
    float x = 0, y = 0, side = 30;
    if (!PlaceFor(userId, x, y, side))
        return;
    auto image = engine::Image::create(texture);
    image->setWidth(side);
    image->setHeight(side);
    image->setX(x - side / 2);
    image->setY(y - side / 2);
    addChild(image);
    mPlaced.push_back({userId, image});
}

void FriendPopupBase::OnHided()
{
    // The loader goes first, so that no picture is added while the placed ones are being removed.
    if (mLoader) {
        mLoader->deleteCallbacks();
        mLoader->Delete();
        mLoader.reset();
    }
    for (const Placed& placed : mPlaced)
        placed.image->removeFromParent();
    mPlaced.clear();
}
