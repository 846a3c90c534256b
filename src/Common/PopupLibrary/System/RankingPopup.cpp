/*
 * Two popups that take a player from the request to rate the game to the reward for it.
 * RankingPopup passes a refusal or a postponement to RankManager, or opens the rate page and
 * closes when that call reports back. Closing after a press on the rate button shows GoldBonus,
 * which pays when it is hidden, not when it opens. rank_pressed links the two steps within one
 * show, while the THANK_FOR_RANKING object in DeviceData is written at the press and deleted after
 * the payment.
 */
#include "Common/PopupLibrary/System/RankingPopup.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/DeviceData.h"
#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "Model/RankManager.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float RANK_WIDTH = 300;
// The band's rounded ends stand this far in from the frame's edges.
constexpr float BAND_MARGIN = 7;
constexpr float RANK_HEIGHT = 290;
constexpr float BONUS_WIDTH = 260;
constexpr float BONUS_HEIGHT = 250;

// The texts and the payment in AddGold read the same constant, so the promised and the paid amount
// cannot drift apart.
std::string Gold() { return std::to_string(MenuConstants::RANK_GOLD); }

} // namespace

RankingPopup::RankingPopup()
    : CommonPopupBase(RANK_WIDTH, RANK_HEIGHT, std::nullopt)
{
}

void RankingPopup::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    ConfirmationParts::AddHeader(*this, RANK_WIDTH, "RankingPopup/title", 20, mTitle);
    // Two halves of one band, each drawn from its rounded end to the middle, where the
    // picture covers the seam.
    for (const bool right : {false, true}) {
        auto banner = PopupRoutines::NewImage("wooden_goals_bg", true);
        const float natural = banner->width();
        // Each half is drawn 300 / 2 - 7 + 1 = 144 units wide, whatever the image's own width. The
        // extra unit lets the left half end at 151 and the right one start at 149, so they overlap
        // instead of leaving a gap.
        const float stretch = (RANK_WIDTH / 2 - BAND_MARGIN + 1) / natural;
        banner->setScaleX(right ? -stretch : stretch);
        // Half the drawn width, 72, because x places the middle of the image: the left half stands
        // at 79 and the right one, mirrored by its negative scale, at 221.
        const float half = natural * stretch / 2;
        banner->setX(right ? RANK_WIDTH - BAND_MARGIN - half : BAND_MARGIN + half);
        banner->setY(95);
        addChild(banner);
        mBand[right ? 1 : 0] = banner;
    }
    auto picture = PopupRoutines::NewImage("wooden_rate_us_main_image", true);
    picture->setX(RANK_WIDTH / 2);
    picture->setY(100);
    addChild(picture);
    // Five lit stars along an arc over the picture.
    for (int i = 0; i < 5; ++i) {
        // The angle falls from 135 to 45 degrees in steps of 22.5, so the stars run from left to
        // right. The first lands near (83, 72) and the middle one at (150, 40); the sine is
        // subtracted because y grows downwards.
        const double angle = std::numbers::pi * (0.75 - 0.125 * i);
        const float x = RANK_WIDTH / 2 + static_cast<float>(std::cos(angle) * 95);
        const float y = 150 - static_cast<float>(std::sin(angle) * 110);
        // Both images share one spot, and the lit star, added second, covers the unlit one.
        for (const char* name : {"wooden_star_disabled", "wooden_star_active"}) {
            auto star = PopupRoutines::NewImage(name, true);
            star->setScale(0.52f);
            star->setX(x);
            star->setY(y);
            addChild(star);
        }
    }
    auto band = std::make_shared<Scale9Image>(
        std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3, PopupRoutines::Texture("wooden_invite_friend_bg")));
    band->setWidth(RANK_WIDTH - 40);
    band->setHeight(40);
    band->setX(20);
    band->setY(170);
    addChild(band);
    auto message = PopupRoutines::NewText(RANK_WIDTH - 60, 30,
        UtilFunctions::GetTranslatedString("RankingPopup/message", {Gold()}), 12, 0x774113, 0xFBE3B8);
    message->setX(30);
    message->setY(175);
    TextFieldRoutines::RegisterTextField(message, "RankingPopup/message", {Gold()});
    addChild(message);
    mCancel = ConfirmationParts::NewButton("wooden_common_red_button", "RankingPopup/cancelButton", 70, 18, 0x8A0900, 85);
    mCancel->setScale(0.86f);
    mCancel->setX(55);
    mCancel->setY(RANK_HEIGHT - 38);
    // The handler holds a bare `this`, as do those of the other two buttons, so none of them may
    // be triggered after the popup is gone.
    mCancel->CallBackOnTriggered([this](const std::optional<std::string>&) { OnCancelClick(); });
    addChild(mCancel);
    mRank = ConfirmationParts::NewButton("wooden_common_green", "RankingPopup/rankButton", 80, 20, 0x128907, 100);
    mRank->setX(RANK_WIDTH / 2);
    mRank->setY(RANK_HEIGHT - 40);
    mRank->CallBackOnTriggered([this](const std::optional<std::string>&) { OnRankClick(); });
    addChild(mRank);
    mLater = ConfirmationParts::NewButton("wooden_share_btn_0", "RankingPopup/laterButton", 70, 18, 0x1B5A8C, 85);
    mLater->setScale(0.86f);
    mLater->setX(RANK_WIDTH - 55);
    mLater->setY(RANK_HEIGHT - 38);
    mLater->CallBackOnTriggered([this](const std::optional<std::string>&) { OnLaterClick(); });
    addChild(mLater);
    AlignToStageCenter();
}

// Clears the mark of an earlier show; otherwise a later refusal would still lead to the gold
// popup.
void RankingPopup::ReInitPopup(const PopupArgs&) { rank_pressed = false; }

void RankingPopup::OnCancelClick()
{
    RankManager::getInstance()->neverProposeToRate();
    OnCloseButtonClicked();
}

void RankingPopup::OnLaterClick()
{
    RankManager::getInstance()->rateLater();
    OnCloseButtonClicked();
}

void RankingPopup::OnRankClick()
{
    if (rank_pressed)
        return;
    // Set before the page is opened, because OnCloseButtonClicked reads it when the callback runs,
    // however soon that is.
    rank_pressed = true;
    // Stored before the player leaves for the page, so the record stands until AddGold removes it.
    DeviceData::setObject(DeviceData::THANK_FOR_RANKING, {{"thanks", true}});
    RankManager::getInstance()->openRatePage([this] { OnCloseButtonClicked(); });
}

// The common end of all three choices. The bonus text travels in the show arguments and is picked
// up by GoldBonus::ReInitPopup.
void RankingPopup::OnCloseButtonClicked()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups)
        return;
    popups->HidePopup(PopupId::RANKING_POPUP);
    if (rank_pressed)
        popups->ShowPopup(PopupId::GOLD_BONUS_POPUP,
            {{"message", UtilFunctions::GetTranslatedString("GoldBonusPopup/rankMessage", {Gold()})}});
}

GoldBonus::GoldBonus()
    : CommonPopupBase(BONUS_WIDTH, BONUS_HEIGHT,
          PopupCloseButtonParams(
              [] {
                  if (const auto popups = ZestrelGame::PopupsManagerInstance())
                      popups->HidePopup(PopupId::GOLD_BONUS_POPUP);
              },
              "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2", -28, 28))
{
}

void GoldBonus::Build()
{
    CommonPopupBase::Build();
    header_overflow = 27;
    ConfirmationParts::AddHeader(*this, BONUS_WIDTH, "GoldBonusPopup/title", 20, mTitle);
    auto picture = PopupRoutines::NewImage("wooden_gold_bonus_main", true);
    picture->setX(BONUS_WIDTH / 2);
    picture->setY(95);
    addChild(picture);
    auto check = PopupRoutines::NewImage("wooden_invite_checkbox_1", true);
    check->setX(40);
    check->setY(175);
    addChild(check);
    // Built empty, since the text depends on what the popup is shown for.
    mMessage = PopupRoutines::NewText(BONUS_WIDTH - 80, 24, "", 16, 0x774113, 0xEEA74B, false, engine::HAlign::Left);
    mMessage->setX(55);
    mMessage->setY(163);
    addChild(mMessage);
    mOk = ConfirmationParts::NewButton("wooden_common_green", "GoldBonusPopup/acceptButton", 70, 20, 0x128907, 100);
    mOk->setX(BONUS_WIDTH / 2);
    mOk->setY(BONUS_HEIGHT - 30);
    mOk->CallBackOnTriggered([this](const std::optional<std::string>&) { OnCloseButtonClicked(); });
    addChild(mOk);
    AlignToStageCenter();
}

void GoldBonus::ReInitPopup(const PopupArgs& args)
{
    // A show without a message keeps the text of the previous one. The pointer is null until Build
    // has run.
    if (mMessage && args.Has("message"))
        mMessage->setText(args.GetString("message"));
}

void GoldBonus::OnCloseButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::GOLD_BONUS_POPUP);
}

// Paying here rather than in the button's handler covers the corner close button and the accept
// button alike.
void GoldBonus::OnHided() { AddGold(); }

void GoldBonus::AddGold()
{
    const auto& model = GameDates::getInstance();
    model->addCurrency(MenuConstants::RANK_GOLD);
    model->saveMoney();
    // Without a user record the gold is still added and saved; just this flag is skipped.
    if (model->user)
        model->user->received_like_bonus = 1;
    model->RecievedLikeBonus();
    DeviceData::deleteObject(DeviceData::THANK_FOR_RANKING);
}
