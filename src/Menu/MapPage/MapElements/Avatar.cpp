/*
 * Draws a framed player picture and, outside mobile, lets the player send a life to the friend it
 * shows. Three badges share one corner, and ShowLifeState picks the visible one and decides
 * whether taps count. A tap sends an app request carrying the friend's id; putLifeGift turns that
 * data into a server gift, and the outcome callback records a sent life before the badges are
 * refreshed. The picture may come at creation or later through UpdateTexture.
 */
#include "Menu/MapPage/MapElements/Avatar.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Menu/MapPlayerData.h"
#include "Model/GameDates.h"
#include "Server/facebook/ConfirmedAppRequest.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <nlohmann/json.hpp>

namespace {
constexpr float LIFE_BUTTON_SCALE = 0.4f;

// Stretches the image to a square of the given size and puts its pivot in the middle; a size of 0
// leaves the scale alone. A fresh 100 by 50 image with size 50 gets scales 0.5 and 1 and the pivot
// 50, 25, because width and height are read before scaling.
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
    // A life can go only to somebody else, so the player's own avatar and one without an id get no
    // badges and no touch listener.
    if (!ZestrelGame::IsMobile() && !mUserId.empty() && mUserId != MapPlayerData::UserId())
        AddLifeButton();
}

void Avatar::AddLifeButton()
{
    mSendButton = LifeBadge("wooden_send_life");
    mSentIcon = LifeBadge("wooden_life_sent");
    mSendingIcon = LifeBadge("wooden_life_sending");
    // All three or none: ShowLifeState uses each badge without a null check, and the listener is
    // added only past this point.
    if (!mSendButton || !mSentIcon || !mSendingIcon) {
        mSendButton.reset();
        mSentIcon.reset();
        mSendingIcon.reset();
        return;
    }
    ShowLifeState(false);
    addChild(mSendButton);
    addChild(mSentIcon);
    addChild(mSendingIcon);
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
    // Returning before propagation is stopped lets the touch travel on when the avatar is not
    // expanded or no life can be sent.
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

// Hovering touches are not counted, so a hover beside one pressed finger still yields the finger,
// while two pressed fingers yield null.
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
    // Busy until the network has it: the mark shows only for a life that went.
    ShowLifeState(true);
    if (const auto facebook = ZestrelGame::FacebookInstance())
        facebook->ogAction("help", "friend", MapPlayerData::FriendRealName(mUserId));
    // The reply may come after the avatar is destroyed, so the callback holds a weak handle and
    // its own copy of the id; a sent life is recorded either way.
    std::weak_ptr<Avatar> weak = std::static_pointer_cast<Avatar>(shared_from_this());
    const std::string uid = mUserId;
    ConfirmedAppRequest::Send({mUserId},
        UtilFunctions::GetTranslatedString("AppRequest/giveLifeToFriend", {MapPlayerData::PlayerName()}),
        std::make_shared<nlohmann::json>(nlohmann::json{{"uid", mUserId}}), &Avatar::putLifeGift,
        [weak, uid](ConfirmedAppRequest::Outcome outcome) {
            if (outcome == ConfirmedAppRequest::Outcome::Sent)
                GameDates::getInstance()->lifeSent(uid);
            if (const auto self = weak.lock())
                self->ShowLifeState(false);
        });
}

bool Avatar::LifeSending() const
{
    return mSendingIcon && mSendingIcon->visible();
}

void Avatar::ShowLifeState(bool sending)
{
    // One badge shows at a time: sending, the button, or the sent mark. mSendLife is false while a
    // request runs, which makes OnTouch ignore a second tap.
    mSendLife = !sending && MapPlayerData::needToSendLife(mUserId);
    mSendButton->setVisible(mSendLife);
    mSendingIcon->setVisible(sending);
    mSentIcon->setVisible(!sending && !mSendLife);
}

void Avatar::putLifeGift(const AppRequestHandlerData& data, std::function<void(bool)> done)
{
    // The type is checked first because get would throw on a value that is not a string. Bad data
    // reports false through done; otherwise done is handed on to sendGift.
    if (!data || !data->contains("uid") || !(*data)["uid"].is_string()) {
        done(false);
        return;
    }
    GameDates::getInstance()->sendGift({(*data)["uid"].get<std::string>()}, GameDates::GIFT_LIFE, "1", std::move(done));
}

void Avatar::UpdateTexture(std::shared_ptr<engine::Texture> texture)
{
    if (!texture)
        return;
    mHasPicture = true;
    if (!mPicture) {
        mPicture = engine::Image::create(texture);
        // Index 0 keeps a late picture beneath the frame and the badges.
        addChildAt(mPicture, 0);
    } else {
        mPicture->setTexture(texture);
    }
    // The new texture may differ in size from the old one, so scale and pivot are worked out
    // again.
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
    // Detaching comes last, since the parent may hold the last reference to this avatar.
    removeFromParent();
}
