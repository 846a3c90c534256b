// Popups at the phone sizes and in the web window, where a finger or an eye meets their
// parts: the inbox row's delete cross and the close button stand apart, so a tap meant for
// either hits only it; the level popup's friends strip keeps each slot's heart off its score,
// names and scores below their picture and inside the panel's recess, and a guest's Connect
// button inside the recess as well; the connection notice's words read at the size of the
// other notices' in every window.
#include "../../Menu/MapRun.h"

#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/Notices/FacebookStatus.h"
#include "Common/PopupLibrary/Social/InboxPopup.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Menu/MapPlayerData.h"
#include "Model/LevelHighScores.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace zestrel::test;

namespace {

const MapScreen SCREENS[] = {{"640x1136", GameRun::Variant::Mobile, 640, 1136},
    {"1136x640", GameRun::Variant::Mobile, 1136, 640}, {"320x400", GameRun::Variant::Mobile, 320, 400},
    {"web", GameRun::Variant::Web, 760, 650}};

std::string ScreenName(const ::testing::TestParamInfo<MapScreen>& info)
{
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), 'x', '_');
    return name;
}

engine::Rectangle BoxIn(const std::shared_ptr<engine::DisplayObject>& object, const engine::DisplayObject* space)
{
    engine::Rectangle box;
    object->getBounds(space, box);
    return box;
}

// Where the field's letters are: its text laid out at the box's top left, in the space given.
engine::Rectangle LettersIn(const std::shared_ptr<engine::TextField>& field, const engine::DisplayObject* space)
{
    engine::Rectangle box = BoxIn(field, space);
    const float scale = box.width / field->boxWidth();
    box.width = field->textWidth() * scale;
    box.height = field->textHeight() * scale;
    return box;
}

bool Overlap(const engine::Rectangle& a, const engine::Rectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const engine::Rectangle& inner, const engine::Rectangle& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
        && inner.y + inner.height <= outer.y + outer.height;
}

std::string Text(const engine::Rectangle& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

engine::Rectangle Union(const engine::Rectangle& a, const engine::Rectangle& b)
{
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left, std::max(a.y + a.height, b.y + b.height) - top};
}

// Where the object comes in the drawing of the tree below root (later is drawn over earlier);
// -1 when it is not there.
int DrawnAt(const engine::DisplayObject& root, const engine::DisplayObject* object)
{
    int index = 0;
    int found = -1;
    const std::function<void(const engine::DisplayObject&)> walk = [&](const engine::DisplayObject& node) {
        if (&node == object)
            found = index;
        ++index;
        if (const auto container = dynamic_cast<const engine::DisplayObjectContainer*>(&node))
            for (int i = 0; i < container->numChildren(); ++i)
                walk(*container->getChildAt(i));
    };
    walk(root);
    return found;
}

// The point of the box nearest to the other box's centre, a little inside it: where a finger
// meant for this button comes closest to the other.
engine::Point NearestTo(const engine::Rectangle& box, const engine::Rectangle& other)
{
    const float cx = other.x + other.width / 2, cy = other.y + other.height / 2, inset = 1.5f;
    return {std::clamp(cx, box.x + inset, box.x + box.width - inset), std::clamp(cy, box.y + inset, box.y + box.height - inset)};
}

// A returning player on the map of the screen's size and variant.
class OnTheMap : public ::testing::TestWithParam<MapScreen> {
protected:
    void SetUp() override
    {
        const MapScreen& screen = GetParam();
        MapPlayerData::Reset();
        mRun = std::make_unique<GameRun>(screen.variant, "android", screen.width, screen.height);
        ASSERT_TRUE(EnterTheMap(*mRun, screen.variant, 4));
    }
    std::unique_ptr<GameRun> mRun;
};

class InboxLayoutTest : public OnTheMap {};

TEST_P(InboxLayoutTest, TheRowsDeleteCrossAndTheCloseButtonTakeOnlyTheirOwnTaps)
{
    const MapScreen& screen = GetParam();
    GameRun& run = *mRun;
    auto& model = *GameDates::getInstance();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto inbox = std::static_pointer_cast<InboxPopup>(popups->GetPopupInstance(PopupId::INBOX_POPUP));
    SyntheticTouches touches(run.App().touchProcessor());
    const auto tap = [&](const engine::Point& at) {
        touches.press(at.x, at.y);
        run.Step();
        touches.release(at.x, at.y);
        run.Step();
    };
    // The inbox open and at rest, its server's answer a life gift.
    const auto open = [&] {
        model.inbox_gifts = {{"g1", 1, "1001", "life", true}};
        model.inbox_requests.clear();
        popups->ShowPopup(PopupId::INBOX_POPUP);
        EXPECT_TRUE(run.StepUntil([&] {
            return popups->IsPopupCurrentlyVisible(PopupId::INBOX_POPUP) && !ZestrelGame::PopupsJuggler()->hasTweens(inbox);
        }));
        model.inbox_gifts = {{"g1", 1, "1001", "life", true}};
        inbox->getMessages();
        run.Step();
        return inbox->Messages().size() == 1 && inbox->DeleteCross("g1");
    };

    ASSERT_TRUE(open());
    run.Shot(std::string("inbox_gift_") + screen.name);
    const engine::Rectangle cross = BoxIn(inbox->DeleteCross("g1"), inbox->stage().get());
    // The close button breathes: its touch area over a whole breath.
    engine::Rectangle close = BoxIn(inbox->CloseButton(), inbox->stage().get());
    for (int frame = 0; frame < 120; ++frame) {
        run.Step();
        close = Union(close, BoxIn(inbox->CloseButton(), inbox->stage().get()));
    }
    EXPECT_FALSE(Overlap(cross, close)) << "the cross " << Text(cross) << " under the close button " << Text(close);

    // The cross at its corner nearest the close button deletes the gift; the inbox stays.
    tap(NearestTo(cross, close));
    EXPECT_TRUE(inbox->Messages().empty()) << "the gift is still listed";
    EXPECT_FALSE(model.inbox_gifts.front().enabled);
    EXPECT_TRUE(popups->IsPopupCurrentlyVisible(PopupId::INBOX_POPUP)) << "the cross closed the inbox";
    run.Shot(std::string("inbox_emptied_") + screen.name);
    popups->HideAllPopups();
    ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::INBOX_POPUP) && !inbox->stage(); }));

    // The close button at its corner nearest the cross closes the inbox and deletes nothing.
    ASSERT_TRUE(open());
    tap(NearestTo(BoxIn(inbox->CloseButton(), inbox->stage().get()), cross));
    EXPECT_TRUE(model.inbox_gifts.front().enabled) << "a tap on the close button deleted the gift";
    EXPECT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::INBOX_POPUP); }))
        << "the close button did not close the inbox";
}

INSTANTIATE_TEST_SUITE_P(Screens, InboxLayoutTest, ::testing::ValuesIn(SCREENS), ScreenName);

class LevelStripLayoutTest : public OnTheMap {};

TEST_P(LevelStripLayoutTest, SlotsAndTheLoginStandClearOfEachOtherAndOfThePanelsBorder)
{
    const MapScreen& screen = GetParam();
    GameRun& run = *mRun;
    const auto& model = GameDates::getInstance();
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto popup = std::static_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP));
    const auto show = [&](const std::string& shot) {
        popups->ShowPopup(PopupId::LEVEL_ENTER_POPUP, PopupArgs{{"level_number", 3}});
        EXPECT_TRUE(run.StepUntil([&] {
            return popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP) && !ZestrelGame::PopupsJuggler()->hasTweens(popup);
        }));
        run.Step();
        run.Shot("level_strip_" + shot + "_" + screen.name);
    };
    const auto& strip = popup->FriendsStrip();

    // Three friends ahead with six-digit scores, the first two owed a life, then the player.
    model->user->user_id = "1000";
    model->friends = {{"2001", "Annabelle", 0, 4}, {"2002", "Bartholomew", 0, 4}, {"2003", "Cleo", 0, 4}};
    model->high_scores = {{3, {{1, 988888, "2001"}, {2, 877777, "2002"}, {3, 766666, "2003"}, {4, 5000, "1000"}}}};
    model->lifeSent("2003");
    show("friends");
    const engine::Rectangle recess = strip->RecessBox();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i + 1));
        const auto& slot = strip->Slots()[i];
        ASSERT_TRUE(slot.score_tf->visible());
        const engine::Rectangle score = LettersIn(slot.score_tf, strip.get());
        const engine::Rectangle name = LettersIn(slot.username_tf, strip.get());
        const engine::Rectangle frame = BoxIn(slot.background, strip.get());
        for (const auto& heart : {slot.send_life_image, slot.life_sent_image})
            if (heart->visible()) {
                // The heart stands on the picture's corner, drawn over it, so all of it shows and takes taps.
                const engine::Rectangle picture = BoxIn(slot.avatar, strip.get());
                const engine::Rectangle mark = BoxIn(heart, strip.get());
                EXPECT_TRUE(Overlap(mark, picture)) << "the heart " << Text(mark) << " off its picture " << Text(picture);
                EXPECT_GT(DrawnAt(*strip, heart.get()), DrawnAt(*strip, slot.avatar.get())) << "the heart under its picture";
                EXPECT_FALSE(Overlap(BoxIn(heart, strip.get()), score))
                    << "the heart " << Text(BoxIn(heart, strip.get())) << " on the score " << Text(score);
                EXPECT_FALSE(Overlap(BoxIn(heart, strip.get()), name))
                    << "the heart " << Text(BoxIn(heart, strip.get())) << " on the name " << Text(name);
            }
        EXPECT_GE(name.y, frame.y + frame.height) << "the name " << Text(name) << " on its picture " << Text(frame);
        // Slots past the view scroll into it; those in it stand inside the recess.
        if (i < 3 || strip->alignment() == LevelPopupBottomFriends::VERTICAL_ALIGNMENT) {
            EXPECT_TRUE(Inside(score, recess)) << "the score " << Text(score) << " on the panel's border " << Text(recess);
            EXPECT_TRUE(Inside(name, recess)) << "the name " << Text(name) << " on the panel's border " << Text(recess);
        }
    }
    popups->HideAllPopups();
    ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP) && !popup->stage(); }));

    // A guest: the Connect button inside the recess.
    model->user->user_id = "-5";
    show("guest");
    ASSERT_TRUE(strip->ConnectButton()->visible());
    const engine::Rectangle connect = BoxIn(strip->ConnectButton(), strip.get());
    EXPECT_TRUE(Inside(connect, strip->RecessBox())) << "Connect " << Text(connect) << " on the panel's border "
                                                     << Text(strip->RecessBox());
}

INSTANTIATE_TEST_SUITE_P(Screens, LevelStripLayoutTest, ::testing::ValuesIn(SCREENS), ScreenName);

// The drawn size of a field's letters: its font as shown after shrinking to fit, in the units
// of the given space, and in the window's pixels.
struct DrawnSize {
    float units;
    float pixels;
};
DrawnSize DrawnFont(const std::shared_ptr<engine::TextField>& field, const engine::DisplayObject* space)
{
    const float inSpace = BoxIn(field, space).height / field->boxHeight();
    const auto& stage = *field->stage();
    const float inStage = BoxIn(field, &stage).height / field->boxHeight();
    const float pixelsPerUnit = stage.viewPort().height / stage.stageHeight();
    return {field->shownFontSize() * inSpace, field->shownFontSize() * inStage * pixelsPerUnit};
}

class NoticeTextLayoutTest : public OnTheMap {};

TEST_P(NoticeTextLayoutTest, TheConnectionNoticesWordsReadAtTheOtherNoticesSize)
{
    const MapScreen& screen = GetParam();
    GameRun& run = *mRun;
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto notice = std::static_pointer_cast<FacebookStatus>(popups->GetPopupInstance(PopupId::FACEBOOK_STATUS_POPUP));
    for (const bool connected : {true, false}) {
        SCOPED_TRACE(connected ? "connected" : "disconnected");
        popups->ShowPopup(PopupId::FACEBOOK_STATUS_POPUP, PopupArgs{{"connected", connected}});
        ASSERT_TRUE(run.StepUntil([&] {
            return popups->IsPopupCurrentlyVisible(PopupId::FACEBOOK_STATUS_POPUP) && !ZestrelGame::PopupsJuggler()->hasTweens(notice);
        }));
        run.Step();
        EXPECT_EQ(notice->Title()->text(), connected ? "Connected" : "Disconnected");
        for (const auto& [what, field] : {std::pair{"title", notice->Title()}, std::pair{"message", notice->Message()}}) {
            const DrawnSize size = DrawnFont(field, notice.get());
            EXPECT_GE(size.units, 10) << "the " << what << " \"" << field->text() << "\" is drawn " << size.units
                                      << " units (" << size.pixels << " px) high";
            // Inside the notice, the message on its plate.
            EXPECT_TRUE(Inside(LettersIn(field, notice.get()), {0, -30, 253, 280})) << what << " " << Text(LettersIn(field, notice.get()));
        }
        run.Shot(std::string("notice_facebook_status_") + (connected ? "connected_" : "disconnected_") + screen.name);
        popups->HideAllPopups();
        ASSERT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::FACEBOOK_STATUS_POPUP); }));
    }
}

// The phone upright and on its side, a small window, and the desktop web window at the sizes
// players open it at.
const MapScreen NOTICE_SCREENS[] = {{"640x1136", GameRun::Variant::Mobile, 640, 1136},
    {"1136x640", GameRun::Variant::Mobile, 1136, 640}, {"320x400", GameRun::Variant::Mobile, 320, 400},
    {"web", GameRun::Variant::Web, 760, 650}, {"web1000x760", GameRun::Variant::Web, 1000, 760},
    {"web1280x1000", GameRun::Variant::Web, 1280, 1000}, {"web320x400", GameRun::Variant::Web, 320, 400}};

INSTANTIATE_TEST_SUITE_P(Screens, NoticeTextLayoutTest, ::testing::ValuesIn(NOTICE_SCREENS), ScreenName);

} // namespace
