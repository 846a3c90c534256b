/*
 * Lets the player tick friends and sends them an invitation, a request or a life. Reset copies the
 * model's friends into two lists, one for those not in the game and one for those in it;
 * ReInitPopup then sets texts, tabs and ticks for the type of the show. Only one list is on show
 * at a time, and selecting, scrolling and sending work on that one. onScroll gives name labels
 * just to the rows in view and shares them between the lists, so it has to run after any change of
 * rows, position or tab. A send keeps the popup open and busy until its outcome arrives.
 */
#include "Common/PopupLibrary/Social/InvitePopup.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/Constants/CommonConstants.h"
#include "Common/PopupLibrary/Components/WoodenScrollList.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "Common/Utils/ServiceHooks.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "Server/facebook/ConfirmedAppRequest.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/Cursor.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"

#include <cmath>

namespace {

constexpr float WIDTH = 300;
constexpr float HEIGHT = 380;
constexpr float LIST_X = 18;
constexpr float LIST_W = 264;
constexpr float ROW_W = 246;
constexpr float TABS_Y = 36;
constexpr float TAB_W = 122;
constexpr float TAB_H = 28;
constexpr float LIST_Y_WITHOUT_TABS = 38;
// Both layouts end at the same height, since 38 + 265 and 71 + 232 are both 303. That leaves 6
// above the select all box at 309, so a change to one pair needs a matching change to the other.
constexpr float LIST_H_WITHOUT_TABS = 265;
constexpr float LIST_Y_WITH_TABS = 71;
constexpr float LIST_H_WITH_TABS = 232;
constexpr float SELECT_ALL_Y = 309;
constexpr float SEND_Y = HEIGHT - 26;
constexpr float PICTURE_SIDE = 30;
// The picture takes 38 to 68 in a row, the name 78 to 238, inside the row width of 246.
constexpr float NAME_X = 78;
constexpr float NAME_W = 160;
constexpr float NAME_H = 26;

// What sets one type of show apart: three translation keys, and whether the player may switch
// between the two lists.
struct TypeTexts {
    std::string_view type;
    const char* title;
    const char* button;
    const char* message;
    bool tabs;
};

// Finds the texts of a type, or null for an unknown one. Callers have to test for null:
// ReInitPopup then leaves title and button text as they were, and OnSendClicked closes without
// sending. Tabs are there only for asking for a life or an unlock.
const TypeTexts* TextsOf(const std::string& type)
{
    static const TypeTexts table[] = {
        {CommonConstants::INVITE_TYPE_REQUEST_INVITE, "InvitePopup/titleInvite", "InvitePopup/buttonInvite",
            "InvitePopup/appRequestInvite", false},
        {CommonConstants::INVITE_TYPE_REQUEST_LIFE, "InvitePopup/titleAskLife", "InvitePopup/buttonAskLife",
            "InvitePopup/appRequestLife", true},
        {CommonConstants::INVITE_TYPE_REQUEST_UNLOCK, "InvitePopup/titleAskUnlock", "InvitePopup/buttonAskUnlock",
            "InvitePopup/appRequestUnlock", true},
        {CommonConstants::INVITE_TYPE_SEND_LIFE, "InvitePopup/titleSendLife", "InvitePopup/buttonSendLife",
            "AppRequest/giveLifeToFriend", false},
    };
    for (const TypeTexts& entry : table)
        if (type == entry.type)
            return &entry;
    return nullptr;
}

std::shared_ptr<PopupSkin> SkinOf(const std::string& texture)
{
    return std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3, PopupRoutines::Texture(texture));
}

// Reads back the "user_ids" payload that OnSendClicked packs. Missing or malformed data gives an
// empty list, and entries that are not strings are skipped.
std::vector<std::string> IdsOf(const std::shared_ptr<nlohmann::json>& data)
{
    std::vector<std::string> ids;
    if (!data || !data->is_object() || !data->contains("user_ids") || !(*data)["user_ids"].is_array())
        return ids;
    for (const auto& id : (*data)["user_ids"])
        if (id.is_string())
            ids.push_back(id.get<std::string>());
    return ids;
}

void PlayClick()
{
    // The hook may be unset, and then the click is silent.
    if (const auto& play = ServiceHooks::Get().playSFX)
        play("button_click");
}

void PointAt(engine::TouchEvent& event, const engine::DisplayObject& target)
{
    // The cursor is left alone on mobile. Elsewhere each touch event sets it again, so leaving the
    // target brings the arrow back.
    if (!ZestrelGame::IsMobile())
        engine::Cursor::set(event.interactsWith(target) ? engine::CursorShape::Hand : engine::CursorShape::Arrow);
}

// The one touch of an event that ended inside the object, or null.
std::shared_ptr<engine::Touch> ReleasedInside(engine::TouchEvent& event, const engine::DisplayObject& target)
{
    const auto& touches = event.touches();
    if (touches.size() != 1 || touches[0]->phase() != engine::TouchPhase::Ended)
        return nullptr;
    return DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(target, touches[0]->globalX(), touches[0]->globalY())
        ? touches[0]
        : nullptr;
}

} // namespace

InvitePopup::InvitePopup()
    : CommonPopupBase(WIDTH, HEIGHT,
          PopupCloseButtonParams(
              []() {
                  if (const auto popups = ZestrelGame::PopupsManagerInstance())
                      popups->HidePopup(PopupId::INVITE_POPUP);
              },
              "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2", -28, 28))
{
    header_overflow = 27;
}

void InvitePopup::Build()
{
    CommonPopupBase::Build();
    // The popup owns the objects that own the handlers, so the handlers hold it weakly; a shared
    // pointer would form a cycle and keep the popup alive. shared_from_this also means that Build
    // cannot be called from the constructor.
    std::weak_ptr<InvitePopup> weak = std::static_pointer_cast<InvitePopup>(shared_from_this());

    auto animal = PopupRoutines::NewImage("wooden_invite_animal", true);
    animal->setX(WIDTH - 34);
    animal->setY(HEIGHT - 46);
    animal->setTouchable(false);
    addChild(animal);

    // The title changes with the request, so it is set at every show rather than registered.
    ConfirmationParts::AddHeaderWithText(*this, WIDTH, UtilFunctions::GetTranslatedString("InvitePopup/titleInvite"), 24, mTitle);

    // Tabs: each a board of its list with its label.
    mTabs = std::make_shared<engine::DisplayObjectContainer>();
    addChild(mTabs);
    // Makes one tab and stores its parts in the members passed by reference. The active and the
    // inactive board lie on top of each other, and ShowTabs makes one of them visible. The label
    // is added after both, so it is drawn over either.
    const auto tab = [&](bool notInGame, float x, std::shared_ptr<Scale9Image>& active,
                         std::shared_ptr<Scale9Image>& inactive, std::shared_ptr<engine::DisplayObject>& zone) {
        auto board = std::make_shared<engine::DisplayObjectContainer>();
        board->setX(x);
        board->setY(TABS_Y);
        // The loop runs over the addresses of the two members, so it can fill them in and also
        // tell by address which texture belongs to which.
        for (auto* part : {&active, &inactive}) {
            *part = std::make_shared<Scale9Image>(
                SkinOf(part == &active ? "wooden_invite_active_tab" : "wooden_invite_inactive_tab"));
            (*part)->setWidth(TAB_W);
            (*part)->setHeight(TAB_H);
            board->addChild(*part);
        }
        const char* key = notInGame ? "InvitePopup/notInGameFriends" : "InvitePopup/inGameFriends";
        auto label = PopupRoutines::NewText(TAB_W - 16, 18, UtilFunctions::GetTranslatedString(key), 15, 0xFFFFFF, 0x6E3F17);
        label->setX(8);
        label->setY(7);
        TextFieldRoutines::RegisterTextField(label, key);
        board->addChild(label);
        // The listener belongs to the board, so it refers to the board weakly to avoid keeping it
        // alive through itself.
        board->addEventListener(engine::Event::TOUCH, [weak, notInGame, target = std::weak_ptr<engine::DisplayObject>(board)](engine::Event& event) {
            const auto self = weak.lock();
            const auto board = target.lock();
            if (!self || !board)
                return;
            auto& touch = static_cast<engine::TouchEvent&>(event);
            PointAt(touch, *board);
            if (ReleasedInside(touch, *board))
                self->OnTabTouched(notInGame);
        });
        mTabs->addChild(board);
        zone = board;
    };
    // The tabs take 26 to 148 and 152 to 274, with a gap of 4 around the middle at 150.
    tab(true, WIDTH / 2 - TAB_W - 2, mNigTabActive, mNigTabInactive, mNigTabZone);
    tab(false, WIDTH / 2 + 2, mIgTabActive, mIgTabInactive, mIgTabZone);

    for (FriendList* list : {&mNig, &mIg}) {
        list->scroll = WoodenScrollList::Create(LIST_W, LIST_H_WITHOUT_TABS);
        list->scroll->setX(LIST_X);
        addChild(list->scroll);
        list->topLine = PopupRoutines::NewImage("wooden_invite_line");
        list->bottomLine = PopupRoutines::NewImage("wooden_invite_line");
        for (const auto& line : {list->topLine, list->bottomLine}) {
            line->setWidth(WIDTH - 24);
            line->setX(12);
            line->setTouchable(false);
            addChild(line);
        }
        // The handlers remember which list they serve as a flag and pick the member after locking
        // the popup. A pointer to the list would dangle once the popup is gone.
        const bool notInGame = list == &mNig;
        list->scroll->addEventListener(engine::ScrollContainer::SCROLL, [weak](engine::Event&) {
            if (const auto self = weak.lock())
                self->onScroll();
        });
        list->scroll->addEventListener(engine::Event::TOUCH, [weak, notInGame](engine::Event& event) {
            if (const auto self = weak.lock())
                self->OnListTouch(notInGame ? self->mNig : self->mIg, static_cast<engine::TouchEvent&>(event));
        });
        // The rows go into this inner container and not straight into the scroll's own, so
        // ClearList can empty it without touching anything else there.
        list->content = std::make_shared<engine::DisplayObjectContainer>();
        list->scroll->content()->addChild(list->content);
    }
    PlaceList(mNig, LIST_Y_WITHOUT_TABS, LIST_H_WITHOUT_TABS);
    PlaceList(mIg, LIST_Y_WITHOUT_TABS, LIST_H_WITHOUT_TABS);
    mIg.scroll->setVisible(false);

    // Select all: box and label under one zone.
    auto selectAll = std::make_shared<engine::DisplayObjectContainer>();
    selectAll->setX(24);
    selectAll->setY(SELECT_ALL_Y);
    mSelectAllCheck = PopupRoutines::NewImage("wooden_invite_checkbox_1");
    mSelectAllEmpty = PopupRoutines::NewImage("wooden_invite_checkbox_0");
    selectAll->addChild(mSelectAllCheck);
    selectAll->addChild(mSelectAllEmpty);
    auto allLabel = PopupRoutines::NewText(130, 20, UtilFunctions::GetTranslatedString("InvitePopup/selectAllCheckBox"),
        15, 0x774113, 0xEEA74B, false, engine::HAlign::Left);
    allLabel->setX(30);
    allLabel->setY(2);
    TextFieldRoutines::RegisterTextField(allLabel, "InvitePopup/selectAllCheckBox");
    selectAll->addChild(allLabel);
    // A transparent area 162 wide lies over the box and its label, which ends at 160, so a tap on
    // either one counts.
    auto zone = engine::Quad::create(162, 24, 0xFFFFFF);
    zone->setAlpha(0);
    selectAll->addChild(zone);
    zone->addEventListener(engine::Event::TOUCH, [weak, target = std::weak_ptr<engine::Quad>(zone)](engine::Event& event) {
        const auto self = weak.lock();
        const auto zone = target.lock();
        if (!self || !zone)
            return;
        auto& touch = static_cast<engine::TouchEvent&>(event);
        PointAt(touch, *zone);
        if (ReleasedInside(touch, *zone))
            self->OnSelectAllTouched();
    });
    mSelectAllZone = zone;
    addChild(selectAll);
    SetSelectAllBox(true);

    auto plate = std::make_shared<Scale9Image>(SkinOf("wooden_under_button"));
    plate->setWidth(125);
    plate->setHeight(35);
    plate->setX(WIDTH / 2 - 62.5f);
    plate->setY(SEND_Y - 17.5f);
    addChild(plate);
    const auto skin = PopupRoutines::Texture("wooden_common_green");
    mSend = TiledButton3::Create(
        skin, skin, skin, PopupRoutines::NewButtonLabel("InvitePopup/buttonInvite", 90, 20, 18, 0x128907));
    mSend->setWidth(110);
    // The pivot is half of the size, so it has to follow setWidth. With it in the middle, setX and
    // setY place the centre of the button over the plate.
    mSend->setPivotX(mSend->width() / 2);
    mSend->setPivotY(mSend->height() / 2);
    mSend->setX(WIDTH / 2);
    mSend->setY(SEND_Y);
    mSend->CallBackOnTriggered([weak](const std::optional<std::string>&) {
        if (const auto self = weak.lock())
            self->OnSendClicked();
    });
    addChild(mSend);
    ShowTabs(true);
    // Whether the tabs are wanted is known only when ReInitPopup has the type.
    mTabs->setVisible(false);
    AlignToStageCenter();
}

// Moves a list together with the lines that frame it: for y 71 and height 232 the lines go to 68
// and 303. The height is also stored, because RowInView measures against it; changing the view
// size elsewhere would leave the wrong rows visible.
void InvitePopup::PlaceList(FriendList& list, float y, float height)
{
    list.scroll->setY(y);
    list.scroll->setViewSize(LIST_W, height);
    list.topLine->setY(y - 3);
    list.bottomLine->setY(y + height);
    list.height = height;
}

const std::shared_ptr<engine::DisplayObject>& InvitePopup::Tab(bool notInGame) const
{
    return notInGame ? mNigTabZone : mIgTabZone;
}

// Gives false before Build as well, when there are no tabs yet.
bool InvitePopup::TabsShown() const
{
    return mTabs && mTabs->visible();
}

bool InvitePopup::SelectAllTicked() const
{
    // The visible tick is itself the state of the box, and OnSelectAllTouched reads it to decide
    // what the next tap does.
    return mSelectAllCheck && mSelectAllCheck->visible();
}

void InvitePopup::SetSelectAllBox(bool ticked)
{
    // Exactly one of the two pictures is visible after this.
    mSelectAllCheck->setVisible(ticked);
    mSelectAllEmpty->setVisible(!ticked);
}

void InvitePopup::ShowTabs(bool notInGameActive)
{
    // The boards must be switched as pairs, so that one tab looks active and the other does not.
    mNigTabActive->setVisible(notInGameActive);
    mNigTabInactive->setVisible(!notInGameActive);
    mIgTabActive->setVisible(!notInGameActive);
    mIgTabInactive->setVisible(notInGameActive);
}

// ---- Lists ----

void InvitePopup::ClearList(FriendList& list)
{
    // Makes the list ready for a new set of rows. The old loader is silenced first, because its
    // pictures are matched to rows by index and those rows are about to go. renderFriends relies
    // on the new loader and the empty layers made here.
    if (list.loader) {
        list.loader->deleteCallbacks();
        list.loader->Delete();
    }
    list.loader = GroupAvatarLoader::Create(false, 32);
    // The name labels are taken out before the content is cleared and go to the pool, from which
    // onScroll hands them to new rows of either list.
    for (FriendList::FriendBox& box : list.friend_boxes)
        if (box.label) {
            box.label->removeFromParent();
            NameTextFields.push_back(box.label);
        }
    list.items.clear();
    list.friend_boxes.clear();
    list.avatar_places.clear();
    list.content->removeChildren(true);
    list.backgrounds = std::make_shared<engine::DisplayObjectContainer>();
    list.pictures = std::make_shared<engine::DisplayObjectContainer>();
    list.names = std::make_shared<engine::DisplayObjectContainer>();
    list.zones = std::make_shared<engine::DisplayObjectContainer>();
    // The touch zones are added last and so lie on top, which lets a tap anywhere on a row reach
    // its zone.
    for (const auto& layer : {list.backgrounds, list.pictures, list.names, list.zones})
        list.content->addChild(layer);
}

void InvitePopup::Reset()
{
    // Without Build there is nothing to fill, so an early call does nothing.
    if (!mTitle)
        return;
    const auto& model = GameDates::getInstance();
    // A copy: the picker shows no more rows than one atlas holds, the model keeps them all.
    const auto cut = [](const std::vector<SocialFriend>& source, std::vector<std::string>& ids,
                         std::vector<std::string>& names) {
        // Stops at MAX_ROWS or at the end of the source, whichever comes first, and keeps ids and
        // names at matching positions.
        for (std::size_t i = 0; i < source.size() && i < MAX_ROWS; ++i) {
            ids.push_back(source[i].uid);
            names.push_back(source[i].name);
        }
    };
    std::vector<std::string> nigIds, nigNames, igIds, igNames;
    cut(model->not_in_game_friends, nigIds, nigNames);
    cut(model->in_game_friends, igIds, igNames);
    // Both lists are cleared before either is filled, as renderFriends appends its rows and
    // expects empty layers.
    ClearList(mNig);
    ClearList(mIg);
    renderFriends(mNig, nigIds, nigNames);
    renderFriends(mIg, igIds, igNames);
    // A picker on show takes the new rows as a show would: every row starts ticked.
    mNig.all_selected = mIg.all_selected = true;
    // An empty list shows an unticked box, although its all_selected flag is true.
    SetSelectAllBox(!Shown().items.empty());
    UpdateSendButton();
    // renderFriends makes rows without names; the labels appear only with this call, so it has to
    // come last.
    onScroll();
}

// Builds one row per id, each of them ticked. ids and names must have the same length, and
// ClearList must have run before. The names are only stored in the boxes; onScroll turns them into
// labels for the rows in view.
void InvitePopup::renderFriends(FriendList& list, const std::vector<std::string>& ids, const std::vector<std::string>& names)
{
    const auto rowSkin = SkinOf("wooden_invite_friend_bg");
    const FriendList& shown = Shown();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const float top = FIRST_ROW_TOP + ROW_STEP * static_cast<float>(i);
        FriendList::FriendBox box;
        box.top = top;
        box.name = names[i];
        box.background = std::make_shared<Scale9Image>(rowSkin);
        box.background->setWidth(ROW_W);
        box.background->setHeight(ROW_HEIGHT);
        box.background->setY(top);
        list.backgrounds->addChild(box.background);
        box.check = PopupRoutines::NewImage("wooden_invite_checkbox_1", true);
        box.empty = PopupRoutines::NewImage("wooden_invite_checkbox_0", true);
        for (const auto& mark : {box.check, box.empty}) {
            mark->setX(20);
            mark->setY(top + ROW_HEIGHT / 2);
            list.backgrounds->addChild(mark);
        }
        box.empty->setVisible(false);
        box.picture = PopupRoutines::NewImage("wooden_user_avatar");
        box.picture->setWidth(PICTURE_SIDE);
        box.picture->setHeight(PICTURE_SIDE);
        box.picture->setX(38);
        box.picture->setY(top + (ROW_HEIGHT - PICTURE_SIDE) / 2);
        list.pictures->addChild(box.picture);
        auto zone = engine::Quad::create(ROW_W, ROW_HEIGHT, 0xFFFFFF);
        zone->setAlpha(0);
        zone->setY(top);
        zone->setName("click_zone_" + std::to_string(i));
        // This layer holds nothing but row zones in row order, so the child index of a zone is the
        // number of its row. OnListTouch depends on that, and anything else added here would shift
        // the ticks to wrong rows.
        list.zones->addChild(zone);
        box.zone = zone;
        if (!RowInView(shown, i))
            for (engine::DisplayObject* part : {static_cast<engine::DisplayObject*>(box.check.get()),
                     static_cast<engine::DisplayObject*>(box.empty.get()), box.zone.get()})
                part->setVisible(false);
        // friend_boxes and items grow together and share one index; the entry in avatar_places
        // stores that index too. A row must be added to or dropped from all of them at once.
        list.friend_boxes.push_back(std::move(box));
        list.avatar_places.push_back({ids[i], false, i});
        list.items.push_back({ids[i], true});
    }
    std::weak_ptr<InvitePopup> weak = std::static_pointer_cast<InvitePopup>(shared_from_this());
    // Captured as a flag, so that the callback finds the list through the locked popup instead of
    // holding a reference into it.
    const bool notInGame = &list == &mNig;
    if (!ids.empty())
        list.loader->getAvatars(
            ids,
            [weak, notInGame](const std::string& region) {
                if (const auto self = weak.lock())
                    self->placeAvatar(notInGame ? self->mNig : self->mIg, region);
            },
            32);
    auto spacer = engine::Quad::create(1, 10, 0x000000);
    spacer->setAlpha(0);
    spacer->setTouchable(false);
    // The spacer starts at the lower edge of the last row. The empty case is kept apart because
    // size() - 1 is unsigned and would wrap to a huge number for 0.
    spacer->setY(ids.empty() ? 0 : FIRST_ROW_TOP + ROW_STEP * static_cast<float>(ids.size() - 1) + ROW_HEIGHT);
    list.content->addChild(spacer);
    list.scroll->setScrollPosition(0, 0);
}

void InvitePopup::placeAvatar(FriendList& list, const std::string& regionName)
{
    if (!list.loader || !list.loader->texture_atlas)
        return;
    const std::string suffix = "_avatar";
    if (regionName.size() <= suffix.size())
        return;
    const std::string userId = regionName.substr(0, regionName.size() - suffix.size());
    const auto texture = list.loader->texture_atlas->texture(regionName);
    if (!texture)
        return;
    // All places are checked, so an id listed twice gets its picture in both rows. Rows out of
    // view are updated too and show the right picture when they are scrolled in.
    for (FriendList::AvatarPlace& place : list.avatar_places) {
        if (place.id != userId)
            continue;
        place.placed = true;
        // The row's plain figure is reused and only its texture changes. The size is set again to
        // keep the picture at 30 by 30 whatever the size of the texture.
        const auto& picture = list.friend_boxes[place.avatar_index].picture;
        picture->setTexture(texture);
        picture->setWidth(PICTURE_SIDE);
        picture->setHeight(PICTURE_SIDE);
    }
}

bool InvitePopup::RowInView(const FriendList& list, std::size_t index) const
{
    // The top of the row as seen in the view: its fixed place minus how far the list has been
    // scrolled. Before the scroll object exists this counts as not scrolled.
    const float top = FIRST_ROW_TOP + ROW_STEP * static_cast<float>(index) - (list.scroll ? list.scroll->scrollY() : 0);
    // Both ends are included, so a row just touching the edge counts as in view. With a height of
    // 232 a row whose top is at 232 still counts, and one at 233 does not.
    return top >= -ROW_HEIGHT && top <= list.height;
}

// Shows the tick or the empty box according to the stored selection. It does not ask whether the
// row is in view, so a caller that runs over all rows may need onScroll afterwards.
void InvitePopup::ShowRowState(FriendList& list, std::size_t index)
{
    FriendList::FriendBox& box = list.friend_boxes[index];
    const bool set = list.items[index].set;
    box.check->setVisible(set);
    box.empty->setVisible(!set);
}

// Hides the rows outside the view and completes those inside it. A row that leaves gives its label
// to the pool, and a row that enters takes one from there or gets a new one, so the number of text
// fields follows the rows in view and not the number of friends. Only the list on show is handled.
void InvitePopup::onScroll()
{
    FriendList& list = Shown();
    for (std::size_t i = 0; i < list.friend_boxes.size(); ++i) {
        FriendList::FriendBox& box = list.friend_boxes[i];
        if (!RowInView(list, i)) {
            if (box.label) {
                box.label->removeFromParent();
                NameTextFields.push_back(std::move(box.label));
                box.label.reset();
            }
            for (engine::DisplayObject* part : {static_cast<engine::DisplayObject*>(box.background.get()),
                     static_cast<engine::DisplayObject*>(box.check.get()),
                     static_cast<engine::DisplayObject*>(box.empty.get()), box.zone.get(),
                     static_cast<engine::DisplayObject*>(box.picture.get())})
                part->setVisible(false);
            continue;
        }
        if (!box.label) {
            // Rows are visited from top to bottom. When the list moves down, the rows leaving at
            // the top are met first, so their labels are free for the rows entering below in the
            // same pass. A reused label still has the name and place of its old row, so both are
            // set again.
            if (!NameTextFields.empty()) {
                box.label = NameTextFields.back();
                NameTextFields.pop_back();
                box.label->setText(box.name);
            } else {
                box.label = PopupRoutines::NewText(
                    NAME_W, NAME_H, box.name, 15, 0x774113, 0xEEA74B, false, engine::HAlign::Left);
            }
            box.label->setX(NAME_X);
            // Centres the label in its row.
            box.label->setY(box.top + (ROW_HEIGHT - NAME_H) / 2);
            list.names->addChild(box.label);
        }
        box.background->setVisible(true);
        box.zone->setVisible(true);
        box.picture->setVisible(true);
        // Comes last for a row in view, because it shows only one of the two marks, the one that
        // fits the selection.
        ShowRowState(list, i);
    }
}

// ---- Showing ----

void InvitePopup::ReInitPopup(const PopupArgs& args)
{
    // A missing type, or one that is not a string, becomes an empty string, which TextsOf does not
    // know.
    type = args.Values().is_object() && args.Values().contains("type") && args.Values()["type"].is_string()
        ? args.Values()["type"].get<std::string>()
        : std::string();
    const TypeTexts* texts = TextsOf(type);
    const bool tabs = texts && texts->tabs;
    mTabs->setVisible(tabs);
    if (texts) {
        mTitle->setText(UtilFunctions::GetTranslatedString(texts->title));
        mSend->SetText(UtilFunctions::GetTranslatedString(texts->button));
    }
    // Both lists get the layout of this show, so a later switch of tabs needs no new placing. This
    // also sets the heights that onScroll uses at the end.
    for (FriendList* list : {&mNig, &mIg})
        PlaceList(*list, tabs ? LIST_Y_WITH_TABS : LIST_Y_WITHOUT_TABS, tabs ? LIST_H_WITH_TABS : LIST_H_WITHOUT_TABS);
    // Sending a life starts with the friends in the game, every other type with those who are not.
    // Invitations and sent lives have no tabs, so they stay on the list chosen here.
    not_in_game_display = type != CommonConstants::INVITE_TYPE_SEND_LIFE;
    mNig.scroll->setVisible(not_in_game_display);
    mIg.scroll->setVisible(!not_in_game_display);
    for (FriendList* list : {&mNig, &mIg}) {
        list->topLine->setVisible(list->scroll->visible());
        list->bottomLine->setVisible(list->scroll->visible());
    }
    // Matches the list chosen above wherever tabs are shown; the one type that starts on the other
    // list has its tabs hidden.
    ShowTabs(true);
    // Every show starts with all rows ticked in both lists and scrolled to the top, so a choice
    // made in an earlier show does not carry over.
    for (FriendList* list : {&mNig, &mIg}) {
        list->all_selected = true;
        for (std::size_t i = 0; i < list->items.size(); ++i) {
            list->items[i].set = true;
            ShowRowState(*list, i);
        }
        list->scroll->setScrollPosition(0, 0);
    }
    SetSelectAllBox(!Shown().items.empty());
    // mSending is left as it is, so a send from an earlier show that is still unanswered keeps the
    // button busy.
    UpdateSendButton();
    // A press begun before this show must not tick a row now.
    mPressedRow = -1;
    // Has to follow the loop above, which made the marks of all rows visible, including those
    // outside the view.
    onScroll();
}

void InvitePopup::OnShowed()
{
    // Works out the rows in view once more now that the popup is on show.
    onScroll();
}

// ---- Selecting ----

void InvitePopup::OnListTouch(FriendList& list, engine::TouchEvent& event)
{
    // Tells a tap from a drag and flips the tick of the tapped row. The press stores the row, the
    // finger and the scroll position; moving the list too far spoils the tap, and lifting the
    // finger completes it. Touches for the list not on show are ignored.
    if (&list != &Shown())
        return;
    PointAt(event, *list.zones);
    const auto& touches = event.touches();
    if (touches.size() != 1)
        return;
    const auto& touch = touches[0];
    // The scroll list's farewell to the row it takes a drag from is no release.
    if (touch->globalX() < -1.0e5f)
        return;
    if (touch->phase() == engine::TouchPhase::Began) {
        mPressedRow = -1;
        // Climbs from the touched object to the one that lies directly in the zones layer, whose
        // index is the row. If there is none, mPressedRow stays -1 and the rest of this touch is
        // ignored.
        for (auto object = touch->target(); object; object = object->parent())
            if (object->parent() == list.zones) {
                mPressedRow = list.zones->getChildIndex(object);
                break;
            }
        mPressedTouch = touch->id();
        begin_y = list.scroll->scrollY();
        end_y = begin_y;
        broken = false;
        return;
    }
    // Only the finger that made the press may move or finish it.
    if (mPressedRow < 0 || touch->id() != mPressedTouch)
        return;
    if (touch->phase() == engine::TouchPhase::Moved) {
        end_y = list.scroll->scrollY();
        // What counts is how far the list moved, not the finger, so a finger that wavers while the
        // list stands still can still tap. The flag stays set until the next press: dragging away
        // and back again is no tap.
        if (std::fabs(end_y - begin_y) > TAP_DRIFT)
            broken = true;
    } else if (touch->phase() == engine::TouchPhase::Ended) {
        const int row = mPressedRow;
        // Cleared before anything else, so that one press can flip a row only once.
        mPressedRow = -1;
        // Reset may have built a shorter list between press and release, and then the remembered
        // row no longer exists.
        if (broken || row >= static_cast<int>(list.items.size()))
            return;
        list.items[row].set = !list.items[row].set;
        ShowRowState(list, static_cast<std::size_t>(row));
        PlayClick();
        UpdateSelectAll();
    }
}

void InvitePopup::UpdateSelectAll()
{
    FriendList& list = Shown();
    // The box is ticked only if each row is: with 4 of 5 set it is empty. This would also be true
    // for an empty list, but the method is called only after a row was flipped, so there is at
    // least one.
    bool all = true;
    for (const SelectionEntry& entry : list.items)
        all = all && entry.set;
    list.all_selected = all;
    SetSelectAllBox(all);
}

void InvitePopup::OnSelectAllTouched()
{
    FriendList& list = Shown();
    // An empty list has nothing to tick.
    if (list.items.empty())
        return;
    // The new state comes from the box and not from the rows. With 3 of 5 rows ticked the box is
    // empty, so the first tap ticks all 5 and the next one clears them all.
    const bool tick = !SelectAllTicked();
    list.all_selected = tick;
    SetSelectAllBox(tick);
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        list.items[i].set = tick;
        ShowRowState(list, i);
    }
    PlayClick();
}

// Switches the list on show. A tap on the tab already active changes nothing and plays no sound.
// The flag is changed first, because the calls after it work on the list on show.
void InvitePopup::OnTabTouched(bool notInGame)
{
    if (notInGame != not_in_game_display) {
        not_in_game_display = notInGame;
        ShowTabs(notInGame);
        mNig.scroll->setVisible(notInGame);
        mIg.scroll->setVisible(!notInGame);
        for (FriendList* list : {&mNig, &mIg}) {
            list->topLine->setVisible(list->scroll->visible());
            list->bottomLine->setVisible(list->scroll->visible());
        }
        // Each list keeps its own all_selected, so the box returns to what it was for that list.
        // An empty list shows it unticked.
        SetSelectAllBox(Shown().all_selected && !Shown().items.empty());
        // One list may be empty while the other is not, so whether there is anyone to send to can
        // change with the tab.
        UpdateSendButton();
        PlayClick();
    }
    // onScroll serves only the list on show, so the list just opened may have no name labels until
    // this call.
    onScroll();
}

// ---- Sending ----

void InvitePopup::OnSendClicked()
{
    // One send at a time: taps are ignored until the outcome of the last one has arrived.
    if (mSending)
        return;
    std::vector<std::string> ids;
    // Only ticks of the list on show are sent; those behind the other tab are left out.
    for (const SelectionEntry& entry : Shown().items)
        if (entry.set)
            ids.push_back(entry.user_id);
    const TypeTexts* texts = TextsOf(type);
    const auto popups = ZestrelGame::PopupsManagerInstance();
    // Without texts for the type or without the social service nothing can be sent, so the popup
    // just closes.
    if (!texts || !ZestrelGame::FacebookInstance()) {
        if (popups)
            popups->HidePopup(PopupId::INVITE_POPUP);
        return;
    }
    std::vector<std::string> arguments;
    // Only the message that goes with a life takes an argument, the player's name, which is empty
    // if the model has no user.
    if (type == CommonConstants::INVITE_TYPE_SEND_LIFE) {
        const auto& model = GameDates::getInstance();
        arguments.push_back(model->user ? model->user->name : std::string());
    }
    const std::string message = UtilFunctions::GetTranslatedString(texts->message, arguments);
    // The record is the step that notes the request on the game server. It stays empty for an
    // invitation, and then data stays null as well, since there would be nobody to read the ids.
    ConfirmedAppRequest::Record record;
    if (type == CommonConstants::INVITE_TYPE_REQUEST_LIFE)
        record = &InvitePopup::lifeRequestSent;
    else if (type == CommonConstants::INVITE_TYPE_REQUEST_UNLOCK)
        record = &InvitePopup::unlockRequestSent;
    else if (type == CommonConstants::INVITE_TYPE_SEND_LIFE)
        record = &InvitePopup::lifeGiftSent;
    AppRequestHandlerData data;
    if (record)
        data = std::make_shared<nlohmann::json>(nlohmann::json{{"user_ids", ids}});
    // The picker stays, its button busy, until the network has the request: it closes on a
    // request that went and stays with its choice on one that did not.
    mSending = true;
    // Numbers the sends: if send 1 fails and the player starts send 2, a late outcome of send 1
    // still carries 1, no longer matches, and cannot close the popup or free its button.
    const int serial = ++mSendSerial;
    ConfirmedAppRequest::ShowBusy(mSend, true);
    std::weak_ptr<InvitePopup> weak = std::static_pointer_cast<InvitePopup>(shared_from_this());
    ConfirmedAppRequest::Send(ids, message, std::move(data), std::move(record),
        [weak, serial](ConfirmedAppRequest::Outcome outcome) {
            const auto self = weak.lock();
            // Only the latest send speaks for the picker on show.
            if (!self || serial != self->mSendSerial)
                return;
            self->mSending = false;
            // Takes mSending into account, so it has to follow the line that clears it. On a
            // failure this is all that happens, and the ticks stay for another try.
            self->UpdateSendButton();
            // A late confirmation after a failure shown is taken too: the request went.
            if (outcome == ConfirmedAppRequest::Outcome::Sent)
                if (const auto manager = ZestrelGame::PopupsManagerInstance())
                    manager->HidePopup(PopupId::INVITE_POPUP);
        });
}

void InvitePopup::UpdateSendButton()
{
    if (!mSend)
        return;
    // Comes before the test for an empty list, because both set the look of the same button and
    // the dimmed one must win when there is nobody to send to.
    ConfirmedAppRequest::ShowBusy(mSend, mSending);
    // Nobody listed: nothing to send, and nothing to select.
    if (!mSending && Shown().items.empty()) {
        mSend->setTouchable(false);
        mSend->setAlpha(ConfirmedAppRequest::BUSY_ALPHA);
    }
}

// The three record steps are static and take all they need from data, so they work even if the
// popup has been destroyed. done goes on to the model, which reports whether the record was made.
void InvitePopup::lifeRequestSent(const AppRequestHandlerData& data, std::function<void(bool)> done)
{
    GameDates::getInstance()->sendRequest(IdsOf(data), GameDates::GIFT_LIFE, std::move(done));
}

void InvitePopup::unlockRequestSent(const AppRequestHandlerData& data, std::function<void(bool)> done)
{
    GameDates::getInstance()->sendRequest(IdsOf(data), GameDates::GIFT_UNLOCK, std::move(done));
}

void InvitePopup::lifeGiftSent(const AppRequestHandlerData& data, std::function<void(bool)> done)
{
    // A life given goes out as a gift, where the two methods above send requests; the friend finds
    // it in the inbox as something to accept.
    GameDates::getInstance()->sendGift(IdsOf(data), GameDates::GIFT_LIFE, "1", std::move(done));
}
