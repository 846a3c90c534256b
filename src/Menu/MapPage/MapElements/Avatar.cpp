#include "Menu/MapPage/MapElements/Avatar.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/Resources/MenuResources.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"

namespace {
void CentreAt(engine::Image& image, float size)
{
    image.readjustSize();
    const float w = image.width(), h = image.height();
    if (w > 0 && h > 0 && size > 0) {
        image.setScaleX(size / w);
        image.setScaleY(size / h);
    }
    image.setPivotX(w / 2);
    image.setPivotY(h / 2);
}
} // namespace

std::shared_ptr<Avatar> Avatar::Create(std::shared_ptr<engine::Texture> texture, std::string userId)
{
    auto avatar = std::make_shared<Avatar>(std::move(userId));
    avatar->Build(std::move(texture));
    return avatar;
}

void Avatar::Build(std::shared_ptr<engine::Texture> texture)
{
    if (texture) {
        mPicture = engine::Image::create(std::move(texture));
        CentreAt(*mPicture, MenuConstants::AVATAR_SIZE);
        addChild(mPicture);
    }
    const auto resources = ZestrelGame::MenuResourcesInstance();
    if (const auto frame = resources ? resources->GetAvatarFrame() : nullptr) {
        mFrame = engine::Image::create(frame);
        CentreAt(*mFrame, 0);
        addChild(mFrame);
    }
}

void Avatar::UpdateTexture(std::shared_ptr<engine::Texture> texture)
{
    if (!texture)
        return;
    if (!mPicture) {
        mPicture = engine::Image::create(texture);
        addChildAt(mPicture, 0);
    } else {
        mPicture->setTexture(texture);
    }
    CentreAt(*mPicture, MenuConstants::AVATAR_SIZE);
}

void Avatar::RemoveFromParent()
{
    removeChildren();
    mPicture.reset();
    mFrame.reset();
    removeFromParent();
}
