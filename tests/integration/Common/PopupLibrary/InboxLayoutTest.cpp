// The inbox with a gift in it, at the phone sizes and in the web window: a row's delete cross
// and the popup's close button stand apart, so a finger aimed at either one hits only it.
#include "../../Menu/MapRun.h"

#include "Common/PopupLibrary/Social/InboxPopup.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Menu/MapPlayerData.h"
#include "engine/anim/Clock.h"
#include "engine/display/Stage.h"
#include "support/SyntheticTouches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace zestrel::test;

namespace {

class InboxLayoutTest : public ::testing::TestWithParam<MapScreen> {};

engine::Rectangle StageBox(const std::shared_ptr<engine::DisplayObject>& object)
{
    engine::Rectangle box;
    object->getBounds(object->stage(), box);
    return box;
}

// The point of the box nearest to the other box's centre, a little inside it: where a finger
// meant for this button comes closest to the other.
engine::Point NearestTo(const engine::Rectangle& box, const engine::Rectangle& other)
{
    const float cx = other.x + other.width / 2, cy = other.y + other.height / 2, inset = 1.5f;
    return {std::clamp(cx, box.x + inset, box.x + box.width - inset), std::clamp(cy, box.y + inset, box.y + box.height - inset)};
}

TEST_P(InboxLayoutTest, TheRowsDeleteCrossAndTheCloseButtonTakeOnlyTheirOwnTaps)
{
    const MapScreen& screen = GetParam();
    MapPlayerData::Reset();
    GameRun run(screen.variant, "android", screen.width, screen.height);
    ASSERT_TRUE(EnterTheMap(run, screen.variant, 4));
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
    const engine::Rectangle cross = StageBox(inbox->DeleteCross("g1"));
    // The close button breathes: its touch area over a whole breath.
    engine::Rectangle close = StageBox(inbox->CloseButton());
    for (int frame = 0; frame < 120; ++frame) {
        run.Step();
        const engine::Rectangle now = StageBox(inbox->CloseButton());
        const float right = std::max(close.x + close.width, now.x + now.width);
        const float bottom = std::max(close.y + close.height, now.y + now.height);
        close.x = std::min(close.x, now.x);
        close.y = std::min(close.y, now.y);
        close.width = right - close.x;
        close.height = bottom - close.y;
    }
    const bool overlap = cross.x < close.x + close.width && close.x < cross.x + cross.width && cross.y < close.y + close.height
        && close.y < cross.y + cross.height;
    EXPECT_FALSE(overlap) << "the cross " << cross.x << "," << cross.y << " " << cross.width << "x" << cross.height
                          << " under the close button " << close.x << "," << close.y << " " << close.width << "x"
                          << close.height;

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
    tap(NearestTo(StageBox(inbox->CloseButton()), cross));
    EXPECT_TRUE(model.inbox_gifts.front().enabled) << "a tap on the close button deleted the gift";
    EXPECT_TRUE(run.StepUntil([&] { return !popups->IsPopupCurrentlyVisible(PopupId::INBOX_POPUP); }))
        << "the close button did not close the inbox";
}

INSTANTIATE_TEST_SUITE_P(Screens, InboxLayoutTest,
    ::testing::Values(MapScreen{"640x1136", GameRun::Variant::Mobile, 640, 1136},
        MapScreen{"1136x640", GameRun::Variant::Mobile, 1136, 640}, MapScreen{"320x400", GameRun::Variant::Mobile, 320, 400},
        MapScreen{"web", GameRun::Variant::Web, 760, 650}),
    [](const ::testing::TestParamInfo<MapScreen>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), 'x', '_');
        return name;
    });

} // namespace
