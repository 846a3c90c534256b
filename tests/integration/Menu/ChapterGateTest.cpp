// A chapter opened at its gate by three helping friends stays open: the tap reaches the
// player model, which tells the real game server and the collector, and the next start of
// the game shows the way free, in both variants.
#include "levelplay/GameRun.h"
#include "MapRun.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Menu/MainPage.h"
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Menu/MapPlayerData.h"
#include "Model/GameDates.h"
#include "Server/UserSecrets.h"
#include "Server/extensions/CollectorLink.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/net/HttpClient.h"

#include "CollectorProcess.h"
#include "ServerProcess.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using namespace zestrel::test;

namespace {

// The game of this run on the map as its player, loaded from the game server: on mobile
// through the start page's Play.
::testing::AssertionResult OnTheMap(GameRun& run, SyntheticTouches& touches, GameRun::Variant variant)
{
    const auto& model = GameDates::getInstance();
    // Polled on each step. The two null checks come before IsLoading, so a frame on which the user
    // or the server object does not exist yet counts as not loaded.
    const auto loaded = [&] { return model->user && model->server && !model->IsLoading(); };
    if (variant == GameRun::Variant::Mobile) {
        // The predicate runs from the first frame, when the menu may not exist, so the instance is
        // tested before its page is asked for.
        if (!run.StepUntil([&] { return ZestrelGame::MenuInstance() && ZestrelGame::MenuInstance()->GetMainPage()->main_visible(); }, 1800))
            return ::testing::AssertionFailure() << "the start page never came";
        TapPlayAsReturningPlayer(run, touches);
    }
    // The map and the player's data arrive independently, so both must hold in the same step. On
    // the web this is the first wait, as no start page comes before it.
    if (!run.StepUntil([&] { return MapReady() && loaded(); }, 1800))
        return ::testing::AssertionFailure() << "the map or the player's load never came (map " << MapReady()
                                             << ", player " << (model->user ? model->user->user_id : "none") << ", server "
                                             << (model->server != nullptr) << ", load step " << model->process_done << ")";
    // Popups may still arrive after the map is ready. Closing them without these steps could leave
    // a later one over the gate, where it would be in the way of the tap.
    run.Step(60);
    ZestrelGame::PopupsManagerInstance()->HideAllPopups();
    run.Step(40);
    return ::testing::AssertionSuccess();
}

// The gate's mixer in the middle of the screen.
void BringIntoView(GameRun& run, const engine::DisplayObject& mixer)
{
    // The mixer's coordinates are in the layer's own units, so they are scaled before being taken
    // from half the stage. On a stage 640 wide, with the mixer at x 300 and a scale of 2, the
    // layer goes to 320 - 600 = -280, and -280 + 300 * 2 puts the mixer at 320.
    const auto& layer = TheMap()->Scrolling();
    layer->SetPosition(VisibleStage::Width() / 2.0 - mixer.x() * layer->Scale(),
        VisibleStage::Height() / 2.0 - mixer.y() * layer->Scale());
    layer->lineUp();
    run.Step(10);
}

TEST(ChapterGateTest, AChapterOpenedByFriendsAtTheGateStaysOpenAfterTheNextStart)
{
    servertest::SocialProcess social("chapter-gate");
    social.Start();
    // The account ids are kept because they later serve as the model's unlocks, which is how the
    // three friends count as helpers.
    const std::vector<std::string> helpers = {social.AddAccount("ann", "pw-ann-1", "Ann"),
        social.AddAccount("bob", "pw-bob-1", "Bob"), social.AddAccount("cid", "pw-cid-1", "Cid")};
    servertest::CollectorProcess collector("chapter-gate", "sqlite");
    collector.Start();
    const auto collectorClient = engine::HttpClient::create();
    collectorClient->setCertificateAuthorities(collector.CertificatePath());
    // The link is shared by the whole process and so spans both variants and all four game runs.
    // It is cleared after the loop.
    CollectorLink::SetShared(CollectorLink::Create(collector.Url(), collectorClient));
    for (const auto variant : {GameRun::Variant::Mobile, GameRun::Variant::Web}) {
        const bool web = variant == GameRun::Variant::Web;
        SCOPED_TRACE(web ? "web" : "mobile");
        const std::string prefix = web ? "web_" : "mobile_";
        servertest::ServerProcess server(prefix + "chapter-gate", "sqlite");
        server.Start();
        // The game's client trusts both: the server's answers and the helpers' pictures.
        const std::string authorities = server.Folder() + "/both-authorities.pem";
        {
            // The inner scope closes the stream, so the bundle is fully written before a client
            // reads it. The newline after each certificate keeps one file's last line from running
            // into the next file's first.
            std::ofstream bundle(authorities);
            for (const std::string& file : {server.CertificatePath(), social.CertificatePath()})
                bundle << std::ifstream(file).rdbuf() << "\n";
        }
        // The addresses are set before a GameRun of this variant exists. The final 1 replaces a
        // value that is already there.
        setenv("ZESTREL_SERVER_URL", server.Url().c_str(), 1);
        setenv("ZESTREL_SERVER_CA", authorities.c_str(), 1);
        // The helpers' pictures come from the social network.
        setenv("ZESTREL_SOCIAL_URL", social.Url().c_str(), 1);
        setenv("ZESTREL_SOCIAL_CA", social.CertificatePath().c_str(), 1);
        // The page opens its chapters beyond the first with friends only.
        const std::map<std::string, std::string> page = {{"LocationAutoUnlock", "1"}, {"socialUrl", social.Url()}};
        // Done once per variant and not again before the second start, which has to come back as
        // the same player.
        GameRun::ForgetRecords();
        MapPlayerData::Reset();
        std::string player;
        {
            GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960, page);
            SyntheticTouches touches(run.App().touchProcessor());
            ASSERT_TRUE(OnTheMap(run, touches, variant));
            const auto& model = GameDates::getInstance();
            player = model->current_user_id;
            // The first chapter passed, as the server knows it; the helpers came with the
            // player's data.
            servertest::DigestClient client(server, player, UserSecrets::Get(player));
            // This request goes straight to the server, past the running game, so the lines after
            // it bring the game's own model to the same point. The second start sees only what the
            // server holds.
            ASSERT_EQ(client.Send("PUT", "/v0.3/user/" + player + "/?format=json", {{"level", 15}}).status, 200);
            ReturningPlayer(16, true);
            model->user->unlocked_locations = 1;
            // The helpers must be in the model before updateLocation, which brings the map's gate
            // in line with it.
            model->unlocks = helpers;
            TheMap()->updateLocation();
            run.Step(10);
            const auto& gates = TheMap()->Gates();
            // Gates count from 0 and -1 means none is active. Pins count from 0 too, so level 16
            // is Pins()[15].
            ASSERT_EQ(gates->ActiveGate(), 0);
            ASSERT_FALSE(TheMap()->Pins()[15]->Touchable()) << "level 16 is behind the gate";
            // With no places at all the loop finds nothing missing, so the size check is what
            // keeps an empty list from passing as ready.
            ASSERT_TRUE(run.StepUntil([&] {
                for (const auto& place : gates->Places())
                    if (!place.picture)
                        return false;
                return gates->Places().size() == 3;
            }, 900)) << "the helpers' pictures came from the social network";
            const auto mixer = ActiveGateMixer();
            ASSERT_TRUE(mixer);
            BringIntoView(run, *mixer);
            // The pivot is the local point that lies at the mixer's x and y, the spot just
            // centred. The position is read back from the stage, so the tap still lands if the
            // layer did not stop exactly in the middle.
            const engine::Point at = mixer->localToGlobal(engine::Point(mixer->pivotX(), mixer->pivotY()));
            touches.press(at.x, at.y);
            run.Step();
            touches.release(at.x, at.y);
            run.Step(10);
            // The count goes from 1 to 2 in the model first; the server's copy is waited for
            // separately below.
            EXPECT_EQ(model->user->unlocked_locations, 2) << "the player model opened the chapter";
            EXPECT_EQ(TheMap()->Gates()->ActiveGate(), -1);
            EXPECT_TRUE(TheMap()->Pins()[15]->Touchable()) << "level 16 is open";
            run.Step(20);
            run.Shot(prefix + "gate_after_tap");
            // The game server keeps the chapter and the collector has the unlock.
            ASSERT_TRUE(run.StepUntil([&] {
                // Each step sends a real request. The contains check has to come first, because
                // the default of 0 covers only a missing unlockedLocations, not an answer without
                // properties.
                const auto answer = client.Send("GET", "/v0.3/user/" + player + "/?format=json");
                return answer.body.contains("properties") && answer.body["properties"].value("unlockedLocations", 0) == 2;
            }, 600)) << "the server never heard of the chapter";
            // An event still queued in the link would be missing from the collector's list, so the
            // queue must drain before counting.
            ASSERT_TRUE(run.StepUntil([] { return CollectorLink::Shared()->Pending() == 0; }, 1200));
            int unlocks = 0;
            // The collector outlives both passes, so during the web pass the mobile unlock is
            // still listed. Without the channel test the count would be 2 instead of 1.
            for (const auto& event : collector.Events())
                if (event["n"] == "ChapterUnlock" && event["channel"] == (web ? "web" : "mobile")) {
                    ++unlocks;
                    EXPECT_EQ(event["st1"], "Ask");
                    EXPECT_EQ(event["st3"], "2");
                    EXPECT_EQ(event["user"], player);
                }
            EXPECT_EQ(unlocks, 1);
        }
        // The next start loads the player from the server: the way stays free.
        MapPlayerData::Reset();
        {
            // The first run was destroyed at the end of its scope, while this variant's server
            // kept running with the stored chapter.
            GameRun run(variant, "android", web ? 760 : 640, web ? 650 : 960, page);
            SyntheticTouches touches(run.App().touchProcessor());
            ASSERT_TRUE(OnTheMap(run, touches, variant));
            const auto& model = GameDates::getInstance();
            ASSERT_EQ(model->current_user_id, player) << "the same player came back";
            EXPECT_EQ(model->user->unlocked_locations, 2);
            EXPECT_EQ(TheMap()->Gates()->ActiveGate(), -1) << "the gate closed again";
            // Stops the test here if the map has too few pins, since index 15 needs at least 16.
            ASSERT_GT(TheMap()->Pins().size(), 15u);
            EXPECT_TRUE(TheMap()->Pins()[15]->Touchable()) << "level 16 is open";
            // The cast is unchecked and relies on the gates' first child being a container. Its
            // child 1 is used below, hence the need for more than one.
            const auto pets = std::static_pointer_cast<engine::DisplayObjectContainer>(TheMap()->Gates()->Container()->getChildAt(0));
            ASSERT_GT(pets->numChildren(), 1);
            BringIntoView(run, *pets->getChildAt(1));
            run.Step(20);
            run.Shot(prefix + "gate_after_restart");
        }
        unsetenv("ZESTREL_SERVER_URL");
        unsetenv("ZESTREL_SERVER_CA");
        unsetenv("ZESTREL_SOCIAL_URL");
        unsetenv("ZESTREL_SOCIAL_CA");
    }
    CollectorLink::SetShared(nullptr);
}

} // namespace
