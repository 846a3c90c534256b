/*
 * Shows the gifts and requests waiting in the model as a scrolling list and carries out the
 * player's answer to each. Every opening clears the rows and fetches the inbox; the reply leads
 * through getMessages and ListFromModel to renderMessages, which draws all rows anew. The model's
 * enabled flags decide what is listed, so handling a message means switching its flag off and
 * listing again. Gifts are handled at once, while an accepted request keeps its row, with a busy
 * button, until the outcome of the answer is known. Buttons are found by name and layers by
 * position, so both must stay as renderMessages sets them.
 */
#include "Common/PopupLibrary/Social/InboxPopup.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/PopupLibrary/Components/WoodenScrollList.h"
#include "Common/PopupLibrary/NetworkActivity.h"
#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Model/GameDates.h"
#include "Server/facebook/ConfirmedAppRequest.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/TextureAtlas.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"

namespace {

// The accept button's name: the entry's id is the delete cross's.
const std::string ACCEPT_PREFIX = "accept_";


// The list is centred: 18 on each side of 264 makes the 300 of the popup.
constexpr float WIDTH = 300;
constexpr float HEIGHT = 330;
constexpr float LIST_X = 18;
// The list starts below the reach of the corner close button (its art, breathing and touch
// margin), so that no row's delete cross, scrolled or not, lies under it.
constexpr float LIST_Y = 60;
constexpr float LIST_W = 264;
constexpr float LIST_H = 236;
constexpr float ROW_W = 246;
constexpr float ROW_H = 72;
// Rows are 72 high and start every 78, which leaves a gap of 6 between them.
constexpr float ROW_STEP = 78;

// Translation keys for one kind of message, not the shown texts themselves.
struct KindTexts {
    const char* title;
    const char* message;
    const char* button;
};

// Picks the texts for a message, or null for a kind the popup cannot show. ListFromModel uses that
// null as its filter, which is why renderMessages may use the result without a test: a new kind
// needs an entry here before it can be listed. Any type other than "gift" is looked up as a
// request. The entries are static, so the returned pointer stays valid.
const KindTexts* TextsOf(const std::string& type, const std::string& subject)
{
    static const KindTexts giftLife{"InboxPopup/giftLifeTitle", "InboxPopup/giftLifeMessage", "InboxPopup/giftLifeButton"};
    static const KindTexts giftUnlock{
        "InboxPopup/giftUnlockTitle", "InboxPopup/giftUnlockMessage", "InboxPopup/giftUnlockButton"};
    static const KindTexts requestLife{
        "InboxPopup/requestLifeTitle", "InboxPopup/requestLifeMessage", "InboxPopup/requestLifeButton"};
    static const KindTexts requestUnlock{
        "InboxPopup/requestUnlockTitle", "InboxPopup/requestUnlockMessage", "InboxPopup/requestUnlockButton"};
    if (type == "gift")
        return subject == "life" ? &giftLife : subject == "unlock" ? &giftUnlock : nullptr;
    return subject == "life" ? &requestLife : subject == "unlock" ? &requestUnlock : nullptr;
}

} // namespace

InboxPopup::InboxPopup()
    : CommonPopupBase(WIDTH, HEIGHT,
          PopupCloseButtonParams(
              []() {
                  if (const auto popups = ZestrelGame::PopupsManagerInstance())
                      popups->HidePopup(PopupId::INBOX_POPUP);
              },
              "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2", -28, 28))
{
    header_overflow = 27;
}

void InboxPopup::Build()
{
    CommonPopupBase::Build();
    ConfirmationParts::AddHeader(*this, WIDTH, "InboxPopup/title", 24, mTitle);
    mList = WoodenScrollList::Create(LIST_W, LIST_H);
    mList->setX(LIST_X);
    mList->setY(LIST_Y);
    addChild(mList);
    mEmptyText = PopupRoutines::NewText(240, 30, UtilFunctions::GetTranslatedString("InboxPopup/noMessageText"), 20,
        0x774113, 0xEEA74B);
    mEmptyText->setX(WIDTH / 2 - 120);
    mEmptyText->setY(HEIGHT / 2 - 30);
    TextFieldRoutines::RegisterTextField(mEmptyText, "InboxPopup/noMessageText");
    addChild(mEmptyText);
    const auto plateSkin = std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3,
        PopupRoutines::Texture("wooden_under_button"));
    auto plate = std::make_shared<Scale9Image>(plateSkin);
    plate->setWidth(125);
    plate->setHeight(35);
    plate->setX(WIDTH / 2 - 62.5f);
    plate->setY(HEIGHT - 28 - 17.5f);
    addChild(plate);
    // Kept as a member because the plate has to be hidden and shown together with the button that
    // lies on it.
    mClosePlate = plate;
    mClose = ConfirmationParts::NewButton("wooden_common_green", "InboxPopup/closeButton", 90, 20, 0x128907, 110);
    mClose->setX(WIDTH / 2);
    mClose->setY(HEIGHT - 28);
    mClose->CallBackOnTriggered([](const std::optional<std::string>&) {
        if (const auto popups = ZestrelGame::PopupsManagerInstance())
            popups->HidePopup(PopupId::INBOX_POPUP);
    });
    addChild(mClose);
    // Nothing is known about the inbox yet, so the empty state starts hidden and ListFromModel
    // decides on it once there is an answer.
    mEmptyText->setVisible(false);
    mClose->setVisible(false);
    mClosePlate->setVisible(false);
    AlignToStageCenter();
}

bool InboxPopup::EmptyTextShown() const
{
    return mEmptyText && mEmptyText->visible();
}

// Child 1 of mRows is the layer of buttons, in the order set by renderMessages. A cross carries
// the bare message id as its name, the accept button the same id behind ACCEPT_PREFIX, so the two
// are not mixed up. The result is null before the first listing.
std::shared_ptr<engine::DisplayObject> InboxPopup::DeleteCross(const std::string& id) const
{
    if (!mRows)
        return nullptr;
    const auto buttons = std::static_pointer_cast<engine::DisplayObjectContainer>(mRows->getChildAt(1));
    return buttons->getChildByName(id);
}

// Needs Build to have run, since it uses mList. The old rows go before the fetch starts, so the
// player cannot answer a message from the last opening while the new list is on its way.
void InboxPopup::ReInitPopup(const PopupArgs&)
{
    mList->setScrollPosition(0, 0);
    mList->content()->removeChildren();
    all_messages.clear();
    // Stays up during the fetch; getMessages or onError takes it down.
    if (const auto overlay = ZestrelGame::NetworkActivityInstance())
        overlay->turnOn(UtilFunctions::GetTranslatedString("NetworkActivity/retrievingInbox"));
    // The reply may come after the popup was destroyed, so the callbacks hold it weakly and then
    // do nothing.
    std::weak_ptr<InboxPopup> weak = std::static_pointer_cast<InboxPopup>(shared_from_this());
    GameDates::getInstance()->getInbox(
        [weak] {
            if (const auto self = weak.lock())
                self->getMessages();
        },
        [weak] {
            if (const auto self = weak.lock())
                self->onError();
        });
}

// Only the overlay is taken down here; the rows were already cleared when the fetch began.
void InboxPopup::onError()
{
    if (const auto overlay = ZestrelGame::NetworkActivityInstance())
        overlay->turnOff();
}

void InboxPopup::getMessages()
{
    if (const auto overlay = ZestrelGame::NetworkActivityInstance())
        overlay->turnOff();
    ListFromModel();
}

// Rebuilds all_messages from the model, gifts first and then requests, and redraws. It runs after
// a fetch and after each handled message, so the list is never edited in place. Pointers and
// references into all_messages are invalid after this call.
void InboxPopup::ListFromModel()
{
    const auto& model = GameDates::getInstance();
    all_messages.clear();
    for (const Gift& gift : model->inbox_gifts)
        if (gift.enabled && gift.type != "coins" && TextsOf("gift", gift.type))
            all_messages.push_back({"gift", gift.type, gift.value, gift.from, gift.id});
    for (const Request& request : model->inbox_requests)
        if (request.enabled && TextsOf("request", request.type))
            all_messages.push_back({"request", request.type, 1, request.from, request.id});
    const bool empty = all_messages.empty();
    mEmptyText->setVisible(empty);
    mClose->setVisible(empty);
    mClosePlate->setVisible(empty);
    renderMessages();
}

// Draws every row from scratch, so anything that must outlast a redraw has to live outside the
// rows, as mAnswering does. Expects all_messages to hold only kinds that TextsOf knows.
void InboxPopup::renderMessages()
{
    // The old loader is silenced before it is dropped, because its pictures were meant for rows
    // that are about to disappear.
    if (mLoader) {
        mLoader->deleteCallbacks();
        mLoader->Delete();
    }
    mLoader = GroupAvatarLoader::Create(false, 32);
    mList->content()->removeChildren();
    avatar_places.clear();
    mRows = std::make_shared<engine::DisplayObjectContainer>();
    auto backgrounds = std::make_shared<engine::DisplayObjectContainer>();
    auto buttons = std::make_shared<engine::DisplayObjectContainer>();
    auto pictures = std::make_shared<engine::DisplayObjectContainer>();
    auto texts = std::make_shared<engine::DisplayObjectContainer>();
    // The order is both the drawing order and a contract: DeleteCross and AcceptButton look in
    // child 1 and placeAvatar adds to child 2. A new layer put in front would break all three.
    for (const auto& layer : {backgrounds, buttons, pictures, texts})
        mRows->addChild(layer);
    const auto rowSkin = std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3,
        PopupRoutines::Texture("wooden_inbox_message_bg"));
    std::weak_ptr<InboxPopup> weak = std::static_pointer_cast<InboxPopup>(shared_from_this());
    for (std::size_t i = 0; i < all_messages.size(); ++i) {
        const InboxMessage& message = all_messages[i];
        const KindTexts* kind = TextsOf(message.message_type, message.message_subject);
        // Row 0 starts at 0, row 1 at 78, row 2 at 156.
        const float top = ROW_STEP * static_cast<float>(i);
        auto background = std::make_shared<Scale9Image>(rowSkin);
        background->setWidth(ROW_W);
        background->setHeight(ROW_H);
        background->setY(top);
        backgrounds->addChild(background);
        auto title = PopupRoutines::NewText(ROW_W - 40, 18, UtilFunctions::GetTranslatedString(kind->title), 16,
            0xFFFFFF, 0x8E4B07);
        title->setX(20);
        title->setY(top + 4);
        texts->addChild(title);
        auto text = PopupRoutines::NewText(120, 36, UtilFunctions::GetTranslatedString(kind->message), 12, 0x774113,
            0xEEA74B, false, engine::HAlign::Left);
        text->setX(46);
        text->setY(top + 24);
        texts->addChild(text);
        // A life gift waits while the lives are full: its button says so and takes no tap,
        // and the gift stays for later.
        const bool waits = LivesFullFor(message);
        auto accept = ConfirmationParts::NewButton("wooden_common_green", waits ? "MapUserInterface/lifeFull" : kind->button,
            60, 18, 0x128907, 100);
        accept->setScale(0.7f);
        accept->setX(ROW_W - 42);
        accept->setY(top + ROW_H - 18);
        if (waits) {
            accept->setAlpha(0.6f);
            accept->setTouchable(false);
        }
        // The handlers outlive this loop and message refers into all_messages, which the next
        // listing clears, so they keep a copy of the id.
        const std::string id = message.id;
        accept->setName(ACCEPT_PREFIX + id);
        // A redraw caused by another message makes a new button for a request still being
        // answered, so its busy look has to be put back.
        if (Answering(id))
            ConfirmedAppRequest::ShowBusy(accept, true);
        accept->CallBackOnTriggered([weak, id](const std::optional<std::string>&) {
            if (const auto self = weak.lock())
                self->acceptButtonHandler(id);
        });
        buttons->addChild(accept);
        auto icon = PopupRoutines::NewImage("wooden_inbox_life", true);
        icon->setX(ROW_W - 70);
        icon->setY(top + ROW_H - 18);
        buttons->addChild(icon);
        auto cross = PopupRoutines::NewImage("wooden_inbox_close_message", true);
        cross->setX(ROW_W - 10);
        cross->setY(top + 10);
        cross->setName(id);
        // The cross owns this listener, so the listener holds the cross weakly; a shared pointer
        // would keep the picture alive through itself. Only a single touch that ends on the cross
        // deletes, so a finger that slides off before lifting leaves the message alone.
        cross->addEventListener(engine::Event::TOUCH, [weak, id, cross = std::weak_ptr<engine::Image>(cross)](engine::Event& event) {
            const auto self = weak.lock();
            const auto target = cross.lock();
            if (!self || !target)
                return;
            const auto& touches = static_cast<engine::TouchEvent&>(event).touches();
            if (touches.size() == 1 && touches[0]->phase() == engine::TouchPhase::Ended &&
                DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(*target, touches[0]->globalX(), touches[0]->globalY()))
                self->deleteButtonHandler(id);
        });
        buttons->addChild(cross);
        // The sender's place shows a plain figure until his picture arrives.
        auto fallback = PopupRoutines::NewImage("wooden_user_avatar", true);
        fallback->setWidth(30);
        fallback->setHeight(30);
        fallback->setX(25);
        fallback->setY(top + 42);
        backgrounds->addChild(fallback);
        // The same middle point as the plain figure above, so the arriving picture covers it. One
        // entry is made per row, even when a sender has several rows; the null picture means that
        // none has arrived.
        avatar_places.push_back({message.uid, 25, top + 42, nullptr});
        mLoader->getAvatars(
            {message.uid},
            [weak](const std::string& region) {
                if (const auto self = weak.lock())
                    self->placeAvatar(region);
            },
            32);
    }
    // An invisible strip that extends the content below the last row. With three rows it reaches
    // from 234 to 244, while the last row ends at 228. It is added after the four layers, so their
    // positions do not shift.
    auto spacer = engine::Quad::create(1, 10, 0x000000);
    spacer->setAlpha(0);
    spacer->setY(ROW_STEP * static_cast<float>(all_messages.size()));
    mRows->addChild(spacer);
    mList->content()->addChild(mRows);
}

// Puts an arrived picture on every row of its sender. "42_avatar" becomes "42" by cutting as many
// characters as the suffix has. A name without a texture or without a matching row changes
// nothing.
void InboxPopup::placeAvatar(const std::string& regionName)
{
    if (!mLoader || !mLoader->texture_atlas || !mRows)
        return;
    const std::string suffix = "_avatar";
    if (regionName.size() <= suffix.size())
        return;
    const std::string userId = regionName.substr(0, regionName.size() - suffix.size());
    const auto texture = mLoader->texture_atlas->texture(regionName);
    if (!texture)
        return;
    const auto pictures = std::static_pointer_cast<engine::DisplayObjectContainer>(mRows->getChildAt(2));
    for (AvatarPlace& place : avatar_places) {
        // The search goes on after a match, because one friend may have sent several messages.
        if (place.id != userId)
            continue;
        // A picture reported again only gets its new texture; a second image would pile up on the
        // first.
        if (place.picture) {
            place.picture->setTexture(texture);
            continue;
        }
        place.picture = engine::Image::create(texture);
        place.picture->setWidth(30);
        place.picture->setHeight(30);
        // Half of the side of 30 comes off, since the stored place is the middle of the picture.
        place.picture->setX(place.x - 15);
        place.picture->setY(place.y - 15);
        pictures->addChild(place.picture);
    }
}

// Switches the message off in the model and lists again, which removes its row. The gift or
// request is found by id, and one that has left the model since is simply skipped. The rows and
// all_messages are replaced before this returns.
void InboxPopup::MarkHandled(const InboxMessage& message)
{
    const auto& model = GameDates::getInstance();
    if (message.message_type == "gift") {
        for (Gift& gift : model->inbox_gifts)
            if (gift.id == message.id) {
                gift.enabled = false;
                break;
            }
    } else {
        for (Request& request : model->inbox_requests)
            if (request.id == message.id) {
                request.enabled = false;
                break;
            }
    }
    ListFromModel();
}

// Only a gift of a life can be held back. With 5 of 5 lives it waits, with 4 of 5 it can be taken,
// and without a user in the model nothing is held back.
bool InboxPopup::LivesFullFor(const InboxMessage& message)
{
    const auto& model = GameDates::getInstance();
    return message.message_type == "gift" && message.message_subject == "life" && model->user
        && model->user->life >= model->user->total_lives;
}

// Answers a message. A gift is passed to the model and its row goes at once; a request is sent
// through ConfirmedAppRequest and its row goes only when the outcome is Sent.
void InboxPopup::acceptButtonHandler(const std::string& id)
{
    const InboxMessage* found = nullptr;
    for (const InboxMessage& message : all_messages)
        if (message.id == id)
            found = &message;
    // The lives are checked again here because they may have filled up after the row was drawn
    // with a working button. An id no longer listed is ignored.
    if (!found || LivesFullFor(*found))
        return;
    // A copy, because MarkHandled replaces all_messages, and the outcome of a request arrives
    // later still, when the found pointer would no longer be valid.
    const InboxMessage message = *found;
    const auto& model = GameDates::getInstance();
    const auto social = ZestrelGame::FacebookInstance();
    if (message.message_type == "request") {
        // A second tap while the first answer is on its way must not send it twice.
        if (Answering(message.id))
            return;
        if (message.message_subject == "life" && social)
            social->ogAction("help", "friend", model->getFriendRealName(message.uid));
        // The row stays, its button busy, until the answer went; one that did not go leaves
        // the request to answer again.
        mAnswering.insert(message.id);
        if (const auto button = AcceptButton(message.id))
            ConfirmedAppRequest::ShowBusy(button, true);
        std::weak_ptr<InboxPopup> weak = std::static_pointer_cast<InboxPopup>(shared_from_this());
        // The id travels as a one-element "requests_ids" array, the form that enableRequests reads
        // back. Both places have to change together.
        ConfirmedAppRequest::Send({message.uid},
            UtilFunctions::GetTranslatedString(
                message.message_subject == "life" ? "InboxPopup/appRequestGiveLife" : "InboxPopup/appRequestGiveUnlock"),
            std::make_shared<nlohmann::json>(nlohmann::json{{"requests_ids", nlohmann::json::array({message.id})}}),
            &InboxPopup::enableRequests, [weak, message](ConfirmedAppRequest::Outcome outcome) {
                const auto self = weak.lock();
                if (!self)
                    return;
                // The id leaves the set whatever the outcome was; otherwise a failed request would
                // be refused at the next tap.
                self->mAnswering.erase(message.id);
                if (outcome == ConfirmedAppRequest::Outcome::Sent)
                    self->MarkHandled(message);
                else if (const auto button = self->AcceptButton(message.id))
                    ConfirmedAppRequest::ShowBusy(button, false);
            });
        return;
    }
    if (message.message_subject == "life") {
        // The life is added once the server has taken the gift as accepted.
        model->acceptLifeGift(message.id);
    } else {
        model->enableGifts({message.id});
    }
    // Reached by gifts only: the row disappears right after the call to the model, without waiting
    // for a reply.
    MarkHandled(message);
}

// Finds the button in the rows now on show. A redraw replaces the buttons, so the result should be
// used at once rather than kept.
std::shared_ptr<engine::DisplayObject> InboxPopup::AcceptButton(const std::string& id) const
{
    if (!mRows || mRows->numChildren() < 2)
        return nullptr;
    const auto buttons = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(mRows->getChildAt(1));
    return buttons ? buttons->getChildByName(ACCEPT_PREFIX + id) : nullptr;
}

// Removes a message without answering it. The row goes right after the call to the model, and an
// id that is no longer listed does nothing.
void InboxPopup::deleteButtonHandler(const std::string& id)
{
    const InboxMessage* found = nullptr;
    for (const InboxMessage& message : all_messages)
        if (message.id == id) {
            found = &message;
            break;
        }
    if (!found)
        return;
    const InboxMessage message = *found;
    const auto& model = GameDates::getInstance();
    if (message.message_type == "gift")
        model->deleteGifts({message.id});
    else
        model->deleteRequests({message.id});
    MarkHandled(message);
}

// Static, so it needs no living popup. Entries that are not strings are skipped, and if no id is
// left it reports false itself, so that the caller still gets its answer; otherwise done is handed
// on to the model.
void InboxPopup::enableRequests(const std::shared_ptr<nlohmann::json>& data, std::function<void(bool)> done)
{
    std::vector<std::string> ids;
    if (data && data->contains("requests_ids") && (*data)["requests_ids"].is_array())
        for (const auto& id : (*data)["requests_ids"])
            if (id.is_string())
                ids.push_back(id.get<std::string>());
    if (ids.empty()) {
        done(false);
        return;
    }
    GameDates::getInstance()->enableRequests(ids, std::move(done));
}

// The inbox is requested once more on closing. The callbacks are null, so the reply does not
// redraw a popup that is no longer on show.
void InboxPopup::OnHided()
{
    GameDates::getInstance()->getInbox(nullptr, nullptr);
}
