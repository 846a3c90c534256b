#include "Menu/MapPage/MapElements/Avatar.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Menu/MapPlayerData.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <nlohmann/json.hpp>

namespace {
constexpr float LIFE_BUTTON_SCALE = 0.4f;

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

std::shared_ptr<engine::Image> LifeBadge(const char* name)
{
    const auto popups = ZestrelGame::PopupsResourcesInstance();
    const auto texture = popups ? popups->GetTexture(name) : nullptr;
    if (!texture)
        return nullptr;
    auto image = engine::Image::create(texture);
    CentreAt(*image, 0);
    image->setScaleX(LIFE_BUTTON_SCALE);
    image->setScaleY(LIFE_BUTTON_SCALE);
    // On the picture's lower right corner.
    image->setX(MenuConstants::AVATAR_SIZE / 2.0f);
    image->setY(MenuConstants::AVATAR_SIZE / 2.0f);
    return image;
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
    if (!ZestrelGame::IsMobile() && !mUserId.empty() && mUserId != MapPlayerData::UserId())
        AddLifeButton();
}

void Avatar::AddLifeButton()
{
    mSendButton = LifeBadge("wooden_send_life");
    mSentIcon = LifeBadge("wooden_life_sent");
    if (!mSendButton || !mSentIcon) {
        mSendButton.reset();
        mSentIcon.reset();
        return;
    }
    mSendLife = MapPlayerData::needToSendLife(mUserId);
    mSendButton->setVisible(mSendLife);
    mSentIcon->setVisible(!mSendLife);
    addChild(mSendButton);
    addChild(mSentIcon);
    addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
        OnTouch(static_cast<engine::TouchEvent&>(event));
    });
}

bool Avatar::LifeSentShown() const
{
    return mSentIcon && mSentIcon->visible();
}

void Avatar::OnTouch(engine::TouchEvent& event)
{
    if (!mExpanded || !mSendLife)
        return;
    const auto single = SingleTouch(event);
    if (!single)
        return;
    // The group must not fold while its friend is being given a life.
    event.stopPropagation();
    if (single->phase() == engine::TouchPhase::Ended
        && DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(*this, single->globalX(), single->globalY()))
        SendLife();
}

std::shared_ptr<engine::Touch> Avatar::SingleTouch(const engine::TouchEvent& event)
{
    std::shared_ptr<engine::Touch> single;
    int count = 0;
    for (const auto& touch : event.allTouches())
        if (touch->phase() != engine::TouchPhase::Hover) {
            ++count;
            single = touch;
        }
    return count == 1 ? single : nullptr;
}

void Avatar::SendLife()
{
    if (const auto facebook = ZestrelGame::FacebookInstance()) {
        facebook->ogAction("help", "friend", MapPlayerData::FriendRealName(mUserId));
        auto data = std::make_shared<nlohmann::json>(nlohmann::json{{"uid", mUserId}});
        facebook->commonAppRequest({mUserId},
            UtilFunctions::GetTranslatedString("AppRequest/giveLifeToFriend", {MapPlayerData::PlayerName()}),
            &Avatar::putLifeGift, data);
    }
    mSendLife = false;
    mSendButton->setVisible(false);
    mSentIcon->setVisible(true);
}

void Avatar::putLifeGift(const AppRequestHandlerData& data)
{
    if (!data || !data->contains("uid") || !(*data)["uid"].is_string())
        return;
    // Stamped only now: a cancelled request leaves the friend free for a life.
    MapPlayerData::LifeGiven((*data)["uid"].get<std::string>());
}

void Avatar::UpdateTexture(std::shared_ptr<engine::Texture> texture)
{
    if (!texture)
        return;
    mHasPicture = true;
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
    removeEventListeners();
    removeChildren();
    mPicture.reset();
    mFrame.reset();
    mSendButton.reset();
    mSentIcon.reset();
    removeFromParent();
}
