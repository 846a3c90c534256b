// Two friends' own pictures from the social-network stand-in, on the map, in the inbox, on
// a level popup's friends strip and in the friend-beaten popup: a phone upright and on its
// side, and the web page. Each screen is saved under the test output's shell/ folder as
// friends_<screen>_<variant>.png, and the friend's picture is found where their avatar is.
#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/FriendBeatenParams.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Social/FriendBeatenPopup.h"
#include "Common/PopupLibrary/Social/InboxPopup.h"
#include "Menu/MapPage/MapElements/Avatar.h"
#include "Menu/MapPage/MapElements/AvatarsGroup.h"
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Menu/MapPlayerData.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/geom/Rectangle.h"
#include "engine/net/HttpClient.h"
#include "engine/text/TextField.h"

#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <map>
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using zestrel::test::GameRun;

using Screen = zestrel::test::MapScreen;

struct Pal {
    std::string id;
    std::string name;
    std::uint32_t backdrop = 0; // the colour behind the figure in their picture
};

class FriendsPicturesTest : public ::testing::TestWithParam<Screen> {
protected:
    // A friend's picture as the stand-in serves it: the colour at its top corner.
    static std::uint32_t Backdrop(const servertest::SocialProcess& social, const std::string& id)
    {
        httplib::SSLClient client("127.0.0.1", social.Port());
        client.set_ca_cert_path(social.CertificatePath().c_str());
        client.enable_server_certificate_verification(true);
        const auto answer = client.Get(("/" + id + "/picture").c_str());
        if (!answer || answer->status != 200)
            return 0;
        const engine::Bitmap picture = engine::Bitmap::decode(
            reinterpret_cast<const std::uint8_t*>(answer->body.data()), answer->body.size(), "a friend's picture");
        return picture.getPixel(2, 2);
    }
    // Saves the frame and reads it back.
    static engine::Bitmap Frame(GameRun& run, const std::string& name)
    {
        std::ifstream file(run.Shot(name), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        return engine::Bitmap::decode(bytes, name);
    }
    // The object's box on the stage, in the frame's pixels.
    static engine::Rectangle Box(const engine::Bitmap& frame, const std::shared_ptr<engine::DisplayObject>& object)
    {
        engine::Rectangle box;
        object->getBounds(object->stage(), box);
        const float scale = static_cast<float>(frame.width()) / object->stage()->stageWidth();
        return {box.x * scale, box.y * scale, box.width * scale, box.height * scale};
    }
    // The pixels of the frame inside the object's box within 3 of the colour on every channel.
    static int PixelsOf(const engine::Bitmap& frame, const std::shared_ptr<engine::DisplayObject>& object, std::uint32_t argb)
    {
        const engine::Rectangle box = Box(frame, object);
        int count = 0;
        for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(frame.height(), static_cast<int>(box.y + box.height)); ++y)
            for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(frame.width(), static_cast<int>(box.x + box.width)); ++x) {
                const std::uint32_t pixel = frame.getPixel(x, y);
                bool near = true;
                for (int shift : {16, 8, 0})
                    near = near && std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((argb >> shift) & 0xFF)) <= 3;
                count += near ? 1 : 0;
            }
        return count;
    }
    static double Area(const engine::Bitmap& frame, const std::shared_ptr<engine::DisplayObject>& object)
    {
        const engine::Rectangle box = Box(frame, object);
        return box.width * box.height;
    }
};

TEST_P(FriendsPicturesTest, TwoFriendsPicturesOnTheMapInTheInboxTheStripAndTheBeatenPopup)
{
    const Screen& screen = GetParam();
    servertest::SocialProcess social(std::string("friends-") + screen.name);
    social.Start();
    const std::string robin = social.AddAccount("robin", "pw-robin-1", "Robin");
    std::vector<Pal> pals = {{social.AddAccount("ann", "pw-ann-1", "Ann"), "Ann"},
        {social.AddAccount("bob", "pw-bob-1", "Bob"), "Bob"}};
    for (Pal& pal : pals) {
        pal.backdrop = Backdrop(social, pal.id);
        ASSERT_NE(pal.backdrop, 0u) << pal.name << "'s picture";
    }
    ASSERT_NE(pals[0].backdrop, pals[1].backdrop) << "two pictures told apart by colour";

    MapPlayerData::Reset();
    // The page names its social network; the device's is the one it was set up with.
    const bool web = screen.variant == GameRun::Variant::Web;
    GameRun run(screen.variant, "android", screen.width, screen.height,
        web ? std::map<std::string, std::string>{{"socialUrl", social.Url()}} : std::map<std::string, std::string>{});
    ASSERT_TRUE(zestrel::test::EnterTheMap(run, screen.variant, 5));
    engine::HttpClient::shared()->setCertificateAuthorities(social.CertificatePath());
    if (!web)
        GroupAvatarLoader::SetPictureHost(social.Url().substr(0, social.Url().size() - 1));
    auto& model = *GameDates::getInstance();
    // A signed-in player, not a guest: the strip shows friends, not the login.
    model.user->user_id = robin;
    model.user->name = "Robin";
    model.friends = {{pals[0].id, pals[0].name, 0, 3}, {pals[1].id, pals[1].name, 0, 2}};
    model.friends_loaded = true;
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const std::string variant = screen.name;

    // The map: each friend stands on the level after the last one they passed, with their
    // own picture, apart from the player's own pile.
    const auto map = zestrel::test::TheMap();
    // The web page's map was laid out before the returning player's record came.
    map->updateLevelTriggers();
    map->updateAvatars();
    const auto avatarOf = [&map](const std::string& id) -> std::shared_ptr<Avatar> {
        for (const auto& group : map->Friends()->avatar_groups)
            for (const auto& entry : group->Entries())
                if (entry.userId == id && entry.avatar && entry.avatar->HasPicture())
                    return entry.avatar;
        return nullptr;
    };
    ASSERT_TRUE(run.StepUntil([&] { return avatarOf(pals[0].id) && avatarOf(pals[1].id); }, 900))
        << "the friends' pictures never came to the map";
    // Both friends' pins in the middle of the screen.
    const auto layer = map->Scrolling();
    const auto& pins = map->Pins();
    const engine::Point bob = pins[2]->currentPosition();
    const engine::Point ann = pins[3]->currentPosition();
    layer->SetPosition(layer->stage()->stageWidth() / 2 - (ann.x + bob.x) / 2 * layer->Scale(),
        layer->stage()->stageHeight() / 2 - (ann.y + bob.y) / 2 * layer->Scale());
    layer->lineUp();
    run.Step(30);
    {
        const engine::Bitmap frame = Frame(run, "friends_map_" + variant);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(pals[i].name);
            const auto avatar = avatarOf(pals[i].id);
            EXPECT_GT(PixelsOf(frame, avatar, pals[i].backdrop), Area(frame, avatar) * 0.1) << "their picture at their pin";
            EXPECT_EQ(PixelsOf(frame, avatar, pals[1 - i].backdrop), 0) << "not the other friend's";
        }
    }

    // The inbox: a life from Ann, a life asked for by Bob, each row with its sender's picture.
    model.inbox_gifts = {{"g1", 1, pals[0].id, "life", true}};
    model.inbox_requests = {{"r1", pals[1].id, "life", true}};
    popups->ShowPopup(PopupId::INBOX_POPUP);
    run.Step(30);
    const auto inbox = std::dynamic_pointer_cast<InboxPopup>(popups->GetPopupInstance(PopupId::INBOX_POPUP));
    ASSERT_TRUE(inbox);
    inbox->getMessages();
    ASSERT_EQ(inbox->Messages().size(), 2u);
    run.Step(60);
    {
        const engine::Bitmap frame = Frame(run, "friends_inbox_" + variant);
        for (const Pal& pal : pals)
            EXPECT_GT(PixelsOf(frame, inbox, pal.backdrop), 150) << pal.name << "'s picture in the inbox";
    }
    popups->HideAllPopups();
    run.Step(40);

    // The level popup of level 2: both friends' results in the strip, highest first.
    model.high_scores = {{2, {{1, 8800, pals[0].id}, {2, 5100, pals[1].id}}}};
    popups->ShowPopup(PopupId::LEVEL_ENTER_POPUP, PopupArgs{{"level_number", 2}});
    const auto levelPopup = std::dynamic_pointer_cast<LevelPopupBase>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP));
    ASSERT_TRUE(levelPopup);
    const auto strip = levelPopup->FriendsStrip();
    ASSERT_TRUE(strip);
    const auto stripPictures = [&strip] {
        return strip->Slots()[0].avatar && strip->Slots()[0].avatar->visible() && strip->Slots()[1].avatar->visible();
    };
    ASSERT_TRUE(run.StepUntil(stripPictures, 600)) << "the strip's pictures never came";
    run.Step(60);
    {
        const engine::Bitmap frame = Frame(run, "friends_level_strip_" + variant);
        ASSERT_EQ(strip->Slots()[0].uid, pals[0].id);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(pals[i].name);
            const auto& picture = strip->Slots()[i].avatar;
            EXPECT_GT(PixelsOf(frame, picture, pals[i].backdrop), Area(frame, picture) * 0.1);
            EXPECT_EQ(PixelsOf(frame, picture, pals[1 - i].backdrop), 0);
        }
        // Each name and score stands on the strip's panel, clear of the next slot's picture,
        // and the whole strip within the window.
        const auto in = [&strip](const std::shared_ptr<engine::DisplayObject>& object) {
            engine::Rectangle box;
            object->getBounds(strip.get(), box);
            return box;
        };
        const engine::Rectangle panel = strip->FrameBox();
        const bool down = strip->alignment() == LevelPopupBottomFriends::HORIZONTAL_ALIGNMENT;
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(pals[i].name + " in the strip");
            const auto& slot = strip->Slots()[i];
            // Bob's slot follows Ann's; the slot after his holds nobody.
            const auto next = in(strip->Slots()[1].background);
            for (const auto& text : {slot.username_tf, slot.score_tf}) {
                const auto box = in(text);
                const float bottom = box.y + std::min(box.height, text->textHeight());
                EXPECT_GE(box.y, panel.y);
                EXPECT_LE(bottom, panel.y + panel.height - 3) << text->text();
                if (down && i == 0) {
                    EXPECT_LE(bottom, next.y) << text->text();
                }
            }
        }
        engine::Matrix toStage;
        strip->getTransformationMatrix(strip->stage(), toStage);
        const auto panelOnStage = toStage.transformPoint({panel.x + panel.width, panel.y + panel.height});
        EXPECT_LE(panelOnStage.y, run.App().stage()->stageHeight() + 1) << "the strip is cut off by the window";
        EXPECT_LE(panelOnStage.x, run.App().stage()->stageWidth() + 1) << "the strip is cut off by the window";
    }
    popups->HideAllPopups();
    run.Step(40);

    // Friend beaten: Ann large, Bob in the row.
    auto beaten = std::make_shared<FriendBeatenParams>();
    beaten->level_number = 2;
    beaten->user_score = 12345;
    beaten->friends = {{pals[0].id, 8800, pals[0].name}, {pals[1].id, 5100, pals[1].name}};
    ZestrelGame::MenuParametersInstance()->FriendBeatenParams(beaten);
    popups->ShowPopup(PopupId::FRIEND_BEATEN_POPUP);
    const auto beatenPopup = std::dynamic_pointer_cast<FriendBeatenPopup>(popups->GetPopupInstance(PopupId::FRIEND_BEATEN_POPUP));
    ASSERT_TRUE(beatenPopup);
    const auto placedFor = [&beatenPopup](const std::string& id) -> std::shared_ptr<engine::Image> {
        for (const auto& placed : beatenPopup->PlacedPictures())
            if (placed.user_id == id)
                return placed.image;
        return nullptr;
    };
    ASSERT_TRUE(run.StepUntil([&] { return placedFor(pals[0].id) && placedFor(pals[1].id); }, 600));
    run.Step(60);
    {
        const engine::Bitmap frame = Frame(run, "friends_beaten_" + variant);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(pals[i].name);
            const auto picture = placedFor(pals[i].id);
            EXPECT_GT(PixelsOf(frame, picture, pals[i].backdrop), Area(frame, picture) * 0.1);
            EXPECT_EQ(PixelsOf(frame, picture, pals[1 - i].backdrop), 0);
        }
    }
    popups->HideAllPopups();
    run.Step(40);
}

INSTANTIATE_TEST_SUITE_P(Screens, FriendsPicturesTest,
    ::testing::Values(Screen{"portrait", GameRun::Variant::Mobile, 640, 1136},
        Screen{"landscape", GameRun::Variant::Mobile, 1136, 640}, Screen{"web", GameRun::Variant::Web, 760, 650},
        Screen{"short", GameRun::Variant::Mobile, 320, 400}),
    [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

} // namespace
