/*
 * Shows up to six friends' results for one level, or a login button to a guest. Build makes the
 * display objects once and has to run before Render or alignment, which work on them. Render
 * detaches the slots, reads and sorts the scores for a logged-in player, attaches the slots that
 * have a friend, and ends in Layout. While there are no scores, a repeating timer looks again and
 * calls Render when some turn up. Avatars come later through a callback. A tap on a heart goes to
 * sendLife, and the set of ids in flight helps decide which heart image a slot shows.
 */
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/GameFlow.h"
#include "Model/GameDates.h"
#include "Model/SubLocationDates.h"
#include "Server/facebook/ConfirmedAppRequest.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/input/TouchEvent.h"
#include "engine/geom/Matrix.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"

#include <algorithm>
#include <numbers>

namespace {

// Under the popup the slots stand 41 apart starting at 5, so the first four begin at 5, 46, 87 and
// 128, and the fifth, at 169, lies past this view until the player scrolls.
constexpr float VIEW_LENGTH = 165.5f;
// Under the popup the strip shows a slot's picture with its name and score under it: the
// panel is drawn taller than its art, and the view with it.
constexpr float VERTICAL_THICKNESS = 57;
// Beside the popup the view is the panel's recess, so that a slot scrolled to its end is cut
// there and never drawn over the border; three slots fill it.
constexpr float SLOT_PITCH_DOWN = 53;
// Within a slot, from its frame: the name and score under the picture, the heart on the
// picture's lower right corner, clear of the rank and of the texts.
constexpr float NAME_BELOW = 35;
constexpr float SCORE_BELOW = 42;
constexpr float HEART_X = 18;
constexpr float HEART_Y = 14;
constexpr float CONNECT_SCALE = 0.7f;
// The panel art's recess, as shares of the half's length and thickness.
constexpr float RECESS_START = 12.0f / 92;
// PanelBox multiplies these shares by the frame size and then applies the panel's own transform,
// so they hold for any stretch. Each half is drawn 92 long, so a start of 12/92 leaves 12 at both
// ends: of the strip's 184 the recess covers 12 to 172.
constexpr float RECESS_TOP = 12.0f / 64;
constexpr float RECESS_BOTTOM = 52.0f / 64;

// A tap is a single finger lifted while still over the target. Sliding off before lifting cancels
// it, and a touch event with two fingers is ignored. The size test comes first because the other
// tests read the first touch.
bool IsTapOn(const engine::TouchEvent& event, const engine::DisplayObject& target)
{
    const auto& touches = event.touches();
    if (touches.size() != 1 || touches[0]->phase() != engine::TouchPhase::Ended)
        return false;
    return DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(target, touches[0]->globalX(), touches[0]->globalY());
}

} // namespace

void LevelPopupBottomFriends::Build()
{
    for (size_t i = 0; i < mPanel.size(); ++i) {
        mPanel[i] = PopupRoutines::NewImage("wooden_friends_panel");
        addChild(mPanel[i]);
    }
    auto scroll = engine::ScrollContainer::create(VIEW_LENGTH, VERTICAL_THICKNESS);
    mScroll = scroll;
    mContent = scroll->content();
    addChild(mScroll);
    // The layers fix the drawing order across slots: frames, avatars, texts, then hearts. They
    // start empty, since LoadFriends attaches a slot's parts when there is a friend to show.
    for (auto& layer : mLayers) {
        layer = std::make_shared<engine::DisplayObjectContainer>();
        mContent->addChild(layer);
    }
    mLayers[1]->setTouchable(false);
    mLayers[2]->setTouchable(false);
    std::weak_ptr<LevelPopupBottomFriends> weakSelf;
    for (size_t i = 0; i < mSlots.size(); ++i) {
        Slot& slot = mSlots[i];
        slot.background = PopupRoutines::NewImage("wooden_user_avatar");
        // The avatar begins with the frame's picture as its texture and stays hidden until
        // placeAvatars gives it a real one.
        slot.avatar = PopupRoutines::NewImage("wooden_user_avatar");
        slot.avatar->setWidth(AVATAR_SIDE);
        slot.avatar->setHeight(AVATAR_SIDE);
        slot.position_tf = PopupRoutines::NewText(14, 14, std::to_string(i + 1), 18, 0xFFFFFF, 0x7A4213);
        slot.username_tf = PopupRoutines::NewText(40, 12, " ", 8, 0xFFFFFF, 0x7A4213, false, engine::HAlign::Left,
            engine::VAlign::Top);
        slot.score_tf = PopupRoutines::NewText(30, 12, " ", 8, 0xFAFF81, 0x7A4213, false, engine::HAlign::Left,
            engine::VAlign::Top);
        slot.send_life_image = PopupRoutines::NewImage("wooden_send_life");
        slot.life_sent_image = PopupRoutines::NewImage("wooden_life_sent");
        slot.sending_image = PopupRoutines::NewImage("wooden_life_sending");
        slot.sending_image->setTouchable(false);
        // The handler keeps the slot's index and reads the uid at the moment of the tap, because
        // Render may have given the slot to another friend since. It holds a plain this: a shared
        // pointer would form a cycle, as the strip owns the image and the image owns its listener.
        slot.send_life_image->addEventListener(engine::Event::TOUCH, [this, i](engine::Event& event) {
            const Slot& touched = mSlots[i];
            if (IsTapOn(static_cast<engine::TouchEvent&>(event), *touched.send_life_image))
                sendLife(touched.uid);
        });
    }
    auto text = std::make_shared<TiledButton3TextParams>(
        UtilFunctions::GetTranslatedString("TopFriendList/connectButton"), 0xFFFFFF, 70, 20, "Roboto-Black", 15);
    text->MaxScale(1.4);
    connect_button = TiledButton3::Create(PopupRoutines::Texture("wooden_share_btn_0"),
        PopupRoutines::Texture("wooden_share_btn_1"), PopupRoutines::Texture("wooden_share_btn_2"), text, nullptr,
        nullptr, nullptr, false);
    // With the pivot in the middle, Layout places the button by its centre and scaling it leaves
    // that centre where it is.
    connect_button->setPivotX(connect_button->width() / 2);
    connect_button->setPivotY(connect_button->height() / 2);
    connect_button->CallBackOnTriggered([this](const std::optional<std::string>&) { OnConnect(); });
    TextFieldRoutines::RegisterButton(connect_button, "TopFriendList/connectButton");
    connect_message_tf = PopupRoutines::NewText(76, 24, UtilFunctions::GetTranslatedString("TopFriendList/connectMessage"),
        14, 0x7A4213, 0xF1A84A, true, engine::HAlign::Left, engine::VAlign::Center);
    TextFieldRoutines::RegisterTextField(connect_message_tf, "TopFriendList/connectMessage");
    addChild(connect_message_tf);
    addChild(connect_button);
    Layout();
}

// The timer and the avatar loader both hold callbacks with a plain this, and either may be kept
// alive elsewhere. They are stopped here so that none of them calls into a destroyed strip.
LevelPopupBottomFriends::~LevelPopupBottomFriends()
{
    if (mRefreshTimer)
        mRefreshTimer->cancel();
    if (avatar_loader) {
        avatar_loader->deleteCallbacks();
        avatar_loader->Delete();
    }
}

void LevelPopupBottomFriends::alignment(int value)
{
    mAlignment = value;
    Layout();
}

// Maps the corners of the chosen part of each half through that half's matrix and returns the box
// around the results. Taking the minimum and maximum is what makes it work for the mirrored and
// rotated halves, where left and right or width and height change places. Before Build there are
// no halves and the box is empty.
engine::Rectangle LevelPopupBottomFriends::PanelBox(float left, float top, float right, float bottom) const
{
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const auto& panel : mPanel) {
        if (!panel)
            continue;
        const engine::Matrix& m = panel->transformationMatrix();
        const float w = panel->texture()->frameWidth(), h = panel->texture()->frameHeight();
        for (const engine::Point& corner : {engine::Point{w * left, h * top}, engine::Point{w * right, h * top},
                 engine::Point{w * left, h * bottom}, engine::Point{w * right, h * bottom}}) {
            const engine::Point p = m.transformPoint(corner);
            // The first corner seeds the box. Starting from the zeros instead would stretch it to
            // the origin even when the panel lies elsewhere.
            x0 = any ? std::min(x0, p.x) : p.x;
            y0 = any ? std::min(y0, p.y) : p.y;
            x1 = any ? std::max(x1, p.x) : p.x;
            y1 = any ? std::max(y1, p.y) : p.y;
            any = true;
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

engine::Rectangle LevelPopupBottomFriends::FrameBox() const { return PanelBox(0, 0, 1, 1); }

// The half's recess in its art runs from the border to the seam, between the rails.
engine::Rectangle LevelPopupBottomFriends::RecessBox() const { return PanelBox(RECESS_START, RECESS_TOP, 1, RECESS_BOTTOM); }

float LevelPopupBottomFriends::FrameRight() const
{
    const engine::Rectangle box = FrameBox();
    return std::max(0.0f, box.x + box.width);
}

// Places everything for the current alignment, from the panel inwards: the halves come first
// because the recess is measured from their matrices, and the scroll view and login button are
// fitted to that recess.
void LevelPopupBottomFriends::Layout()
{
    const bool vertical = mAlignment == VERTICAL_ALIGNMENT;
    const float half = 92;
    auto& first = mPanel[0];
    auto& second = mPanel[1];
    if (vertical) {
        first->setRotation(0);
        first->setScaleX(half / first->texture()->frameWidth());
        first->setScaleY(PANEL_STRETCH);
        first->setX(0);
        first->setY(0);
        second->setRotation(0);
        // The second half is the same art mirrored. Its origin is at 184 and it grows leftwards to
        // 92, where it meets the first half, so the borders are outside and the seam is in the
        // middle.
        second->setScaleX(-half / second->texture()->frameWidth());
        second->setScaleY(PANEL_STRETCH);
        second->setX(184);
        second->setY(0);
    } else {
        // Beside the popup the art is turned so that its length runs down. The first half covers 0
        // to 92 and the second, turned the other way from 184, covers 184 to 92. The negative Y
        // scale of the first keeps the art's top edge on the left in both.
        first->setRotation(std::numbers::pi_v<float> / 2);
        first->setScaleX(half / first->texture()->frameWidth());
        first->setScaleY(-1);
        first->setX(0);
        first->setY(0);
        second->setRotation(-std::numbers::pi_v<float> / 2);
        second->setScaleX(half / second->texture()->frameWidth());
        second->setScaleY(1);
        second->setX(0);
        second->setY(184);
    }
    const engine::Rectangle recess = RecessBox();
    auto scroll = std::static_pointer_cast<engine::ScrollContainer>(mScroll);
    scroll->setX(vertical ? 11 : recess.x);
    scroll->setY(vertical ? 16 : recess.y);
    scroll->setViewSize(vertical ? VIEW_LENGTH : recess.width, vertical ? VERTICAL_THICKNESS : recess.height);
    // The strip scrolls along its length alone, so the other axis is switched off whenever the
    // alignment changes.
    scroll->setHorizontalScrollEnabled(vertical);
    scroll->setVerticalScrollEnabled(!vertical);
    for (size_t i = 0; i < mSlots.size(); ++i) {
        const Slot& slot = mSlots[i];
        // Beside the popup the name and score take the view's whole width under a centred picture.
        const float textX = vertical ? 5 + 41.0f * static_cast<float>(i) : 0;
        const float fx = vertical ? textX : (recess.width - slot.background->width()) / 2;
        // Slots start at 1, 54 and 107, and the third ends at 160, which is the length of the
        // recess from 12 to 172.
        const float fy = vertical ? 0 : 1 + SLOT_PITCH_DOWN * static_cast<float>(i);
        slot.background->setX(fx);
        slot.background->setY(fy);
        slot.avatar->setX(fx + (slot.background->width() - AVATAR_SIDE) / 2);
        slot.avatar->setY(fy + (slot.background->height() - AVATAR_SIDE) / 2);
        slot.position_tf->setX(fx);
        slot.position_tf->setY(fy + 14);
        slot.username_tf->setX(textX);
        slot.username_tf->setY(fy + NAME_BELOW);
        slot.score_tf->setX(textX);
        slot.score_tf->setY(fy + SCORE_BELOW);
        slot.send_life_image->setX(fx + HEART_X);
        slot.send_life_image->setY(fy + HEART_Y);
        slot.life_sent_image->setX(fx + HEART_X);
        slot.life_sent_image->setY(fy + HEART_Y);
        slot.sending_image->setX(fx + HEART_X);
        slot.sending_image->setY(fy + HEART_Y);
    }
    // The button keeps inside the recess: beside the popup it shrinks to its width, under it
    // it stops short of its right end.
    connect_button->setScale(1);
    // The width is measured at scale 1 because it includes the current scale. Without the reset
    // above, each new Layout would compute its ratio from an already shrunken button. If the
    // natural width were 80 and the recess 40 wide, the scale would be 36 / 80 = 0.45 instead of
    // 0.7.
    const float natural = connect_button->width();
    connect_button->setScale(vertical ? CONNECT_SCALE : std::min(CONNECT_SCALE, (recess.width - 4) / natural));
    const float bw = connect_button->width();
    const float bh = connect_button->height();
    // Under the popup the left edge stands at 102 as long as the button is at most 68 wide. A
    // wider one moves left so that its right edge stops at 170, 2 short of the recess's end.
    connect_button->setX(vertical ? std::min(102 + bw / 2, recess.x + recess.width - 2 - bw / 2) : recess.x + recess.width / 2);
    connect_button->setY(vertical ? 22 + bh / 2 : 80 + bh / 2);
    connect_message_tf->setX(16.6f);
    connect_message_tf->setY(24.7f);
    connect_message_tf->setBoxSize((vertical ? 76.0f : 40.0f) * PopupRoutines::TEXT_BOX_FACTOR,
        (vertical ? 24.0f : 50.0f) * PopupRoutines::TEXT_BOX_FACTOR);
    // Back to the start, since an offset from the other axis or from a longer list would have no
    // meaning in the new layout.
    scroll->setScrollPosition(0, 0);
}

// Returns a sorted copy, best score first, from the store that matches the current location. The
// sort is not stable, so friends with equal points may come in either order.
std::vector<LevelFriendScore> LevelPopupBottomFriends::ReadSorted() const
{
    std::vector<LevelFriendScore> list = MenuParameters::current_location_index != 0
        ? SubLocationDates::getInstance()->getFriendsPlayedOnLevel(current_level)
        : GameDates::getInstance()->getFriendsPlayedOnLevel(current_level);
    std::sort(list.begin(), list.end(),
        [](const LevelFriendScore& a, const LevelFriendScore& b) { return a.points > b.points; });
    return list;
}

void LevelPopupBottomFriends::Render(int level)
{
    // The old loader goes first: its answers belong to the previous list, and its callback would
    // otherwise still reach this strip.
    if (avatar_loader) {
        avatar_loader->deleteCallbacks();
        avatar_loader->Delete();
        avatar_loader.reset();
    }
    current_level = level;
    // Each part is hidden and detached before filling, so going from a level with six friends to
    // one with two leaves no old slots behind. Hiding the avatar also keeps the previous friend's
    // picture from showing under a new name.
    for (const Slot& slot : mSlots)
        for (const auto& part : {std::static_pointer_cast<engine::DisplayObject>(slot.background),
                 std::static_pointer_cast<engine::DisplayObject>(slot.avatar),
                 std::static_pointer_cast<engine::DisplayObject>(slot.position_tf),
                 std::static_pointer_cast<engine::DisplayObject>(slot.username_tf),
                 std::static_pointer_cast<engine::DisplayObject>(slot.score_tf),
                 std::static_pointer_cast<engine::DisplayObject>(slot.send_life_image),
                 std::static_pointer_cast<engine::DisplayObject>(slot.life_sent_image),
                 std::static_pointer_cast<engine::DisplayObject>(slot.sending_image)}) {
            part->setVisible(false);
            part->removeFromParent();
        }
    const bool guest = GameDates::IsGuest();
    mScroll->setVisible(!guest);
    connect_message_tf->setVisible(guest);
    connect_button->setVisible(guest);
    if (!guest)
        LoadFriends();
    Layout();
}

void LevelPopupBottomFriends::LoadFriends()
{
    if (MenuParameters::current_location_index == 0)
        GameDates::getInstance()->HighScoresShowing(current_level);
    friends_on_level = ReadSorted();
    // One timer at most: a second Render with an empty list keeps the running one, because
    // overwriting the pointer would lose the means to cancel it. If a later Render does find
    // scores, the next tick sees them too, stops the timer and renders once more.
    if (friends_on_level.empty() && !mRefreshTimer) {
        if (const auto clock = ZestrelGame::RootClock())
            mRefreshTimer = clock->repeatCall([this]() { OnRefreshTick(); }, 0.5);
    }
    // The list may be longer or shorter than the six slots: nine friends show the best six, two
    // friends fill two slots.
    const size_t shown = std::min<size_t>(friends_on_level.size(), mSlots.size());
    std::vector<std::string> ids;
    for (size_t i = 0; i < shown; ++i)
        ids.push_back(friends_on_level[i].uid);
    if (!ids.empty()) {
        // The loader is stored in the member before the request, as placeAvatars looks for the
        // atlas there. The list is filled earlier for the same reason.
        avatar_loader = GroupAvatarLoader::Create(false, 64);
        avatar_loader->getAvatars(ids, [this](const std::string& name) { placeAvatars(name); }, 64);
    }
    for (size_t i = 0; i < shown; ++i) {
        Slot& slot = mSlots[i];
        const LevelFriendScore& entry = friends_on_level[i];
        slot.uid = entry.uid;
        slot.username_tf->setText(entry.name.empty() ? " " : entry.name);
        slot.score_tf->setText(std::to_string(static_cast<long long>(entry.points)));
        slot.send_life_image->setName("send_icon_" + entry.uid);
        slot.life_sent_image->setName("sent_icon_" + entry.uid);
        slot.background->setVisible(true);
        slot.position_tf->setVisible(true);
        slot.username_tf->setVisible(true);
        slot.score_tf->setVisible(true);
        ShowLifeState(slot);
        mLayers[0]->addChild(slot.background);
        mLayers[1]->addChild(slot.avatar);
        mLayers[2]->addChild(slot.position_tf);
        mLayers[2]->addChild(slot.username_tf);
        mLayers[2]->addChild(slot.score_tf);
        // Over the picture, or the picture takes the taps meant for the heart.
        mLayers[3]->addChild(slot.send_life_image);
        mLayers[3]->addChild(slot.life_sent_image);
        mLayers[3]->addChild(slot.sending_image);
    }
}

// Shows exactly one of the three hearts for a friend and none for the player's own slot. A life in
// flight comes before what the model says; after that the model decides between the heart to tap
// and the sent mark. With no user loaded, no slot counts as the player's own.
void LevelPopupBottomFriends::ShowLifeState(const Slot& slot) const
{
    const auto& model = GameDates::getInstance();
    const bool own = model->user && slot.uid == model->user->user_id;
    const bool sending = !own && Sending(slot.uid);
    const bool needLife = !own && !sending && model->needToSendLife(slot.uid);
    slot.sending_image->setVisible(sending);
    slot.send_life_image->setVisible(needLife);
    slot.life_sent_image->setVisible(!own && !sending && !needLife);
}

void LevelPopupBottomFriends::OnRefreshTick()
{
    if (ReadSorted().empty())
        return;
    // The timer is cleared before Render, so that the strip no longer reports itself as waiting
    // and LoadFriends is free to start a new one if the list is empty again.
    StopRefreshing();
    Render(current_level);
}

void LevelPopupBottomFriends::StopRefreshing()
{
    if (mRefreshTimer)
        mRefreshTimer->cancel();
    mRefreshTimer.reset();
}

// Finds the slot by rebuilding the texture name from each friend's uid. A name that matches no
// shown friend is ignored.
void LevelPopupBottomFriends::placeAvatars(const std::string& textureName)
{
    if (!avatar_loader || !avatar_loader->texture_atlas)
        return;
    for (size_t i = 0; i < mSlots.size() && i < friends_on_level.size(); ++i) {
        if (GroupAvatarLoader::AvatarRegionKey(friends_on_level[i].uid, 64) != textureName)
            continue;
        if (const auto texture = avatar_loader->texture_atlas->texture(textureName)) {
            mSlots[i].avatar->setTexture(texture);
            // The size is set again after the texture, so that the picture is 30 by 30 whatever
            // the texture measures.
            mSlots[i].avatar->setWidth(AVATAR_SIDE);
            mSlots[i].avatar->setHeight(AVATAR_SIDE);
            mSlots[i].avatar->setVisible(true);
        }
        return;
    }
}

// Asks for a life to be sent to one friend. Nothing happens for an empty uid, for a friend whose
// request is still in flight, or when the model sees no need, so repeated taps make one request.
void LevelPopupBottomFriends::sendLife(const std::string& uid)
{
    const auto& model = GameDates::getInstance();
    if (uid.empty() || Sending(uid) || !model->needToSendLife(uid))
        return;
    const std::string name = model->user ? model->user->name : "";
    // Busy until the network has it: the mark shows only for a life that went.
    mSending.insert(uid);
    for (const Slot& slot : mSlots)
        if (slot.uid == uid)
            ShowLifeState(slot);
    // The request can outlive the popup, so the callback holds the strip weakly and has its own
    // copy of the uid.
    std::weak_ptr<LevelPopupBottomFriends> weak =
        std::static_pointer_cast<LevelPopupBottomFriends>(shared_from_this());
    ConfirmedAppRequest::Send({uid}, UtilFunctions::GetTranslatedString("AppRequest/giveLifeToFriend", {name}),
        std::make_shared<nlohmann::json>(nlohmann::json{{"uid", uid}}), &LevelPopupBottomFriends::putLifeGift,
        [weak, uid](ConfirmedAppRequest::Outcome outcome) {
            const bool sent = outcome == ConfirmedAppRequest::Outcome::Sent;
            // The model is told even if the strip is gone. It must come before OnLifeOutcome,
            // which redraws the heart from the model; in the other order the slot would still
            // offer the heart after a life was sent.
            if (sent)
                GameDates::getInstance()->lifeSent(uid);
            if (const auto self = weak.lock())
                self->OnLifeOutcome(uid);
        });
    if (const auto facebook = ZestrelGame::FacebookInstance())
        facebook->ogAction("help", "friend", model->getFriendRealName(uid));
}

// Ends the busy state for any outcome. After a failure the model was not changed by the callback,
// so a friend who still needs a life gets the heart back and can be tapped again.
void LevelPopupBottomFriends::OnLifeOutcome(const std::string& uid)
{
    mSending.erase(uid);
    for (const Slot& slot : mSlots)
        if (slot.uid == uid)
            ShowLifeState(slot);
}

// Static, so it needs no living strip. Data without a string uid is answered with false at once;
// otherwise the callback is handed on to sendGift.
void LevelPopupBottomFriends::putLifeGift(const AppRequestHandlerData& data, std::function<void(bool)> done)
{
    if (!data || !data->contains("uid") || !(*data)["uid"].is_string()) {
        done(false);
        return;
    }
    GameDates::getInstance()->sendGift({(*data)["uid"].get<std::string>()}, GameDates::GIFT_LIFE, "1", std::move(done));
}

// Raises the connecting flag and notes the level before the login starts. The callback lowers the
// flag and renders again, which shows the friends if the player is no longer a guest and the login
// button otherwise.
void LevelPopupBottomFriends::OnConnect()
{
    if (const auto common = ZestrelGame::CommonParametersInstance())
        common->ConnectingToFaceBookFromGame(true);
    MenuParameters::login_with_fb_level = current_level;
    GameFlow::connectToFacebook([this]() {
        if (const auto common = ZestrelGame::CommonParametersInstance())
            common->ConnectingToFaceBookFromGame(false);
        Render(current_level);
    });
}
