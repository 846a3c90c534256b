#pragma once

// What the tests of gold bought for real money share: the real game server and store
// sandbox on 127.0.0.1, the shop's buy button, and how the message popup looks.
#include "WebWindow.h"

#include "Common/PopupLibrary/NetworkActivity.h"
#include "Common/PopupLibrary/Notices/NoConnection.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/Shop/BuyCurrencyPopup.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "Server/UserSecrets.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "support/SyntheticTouches.h"

#include "ServerProcess.h"
#include "StoreSandboxProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace zestrel::test {

inline bool PurchaseWaiting()
{
    const auto overlay = ZestrelGame::NetworkActivityInstance();
    return overlay && overlay->IsOn();
}

// Past the longest a purchase keeps the player waiting.
constexpr double PAST_THE_WAIT_SECONDS = 61;

// Frames stepped in this scope advance every clock but draw nothing: nobody looks at them.
struct NotDrawing {
    explicit NotDrawing(GameRun& run) : app(run.App()) { app.setDrawing(false); }
    ~NotDrawing() { app.setDrawing(true); }
    NotDrawing(const NotDrawing&) = delete;
    NotDrawing& operator=(const NotDrawing&) = delete;
    engine::Application& app;
};

// Game time passes by the clock, not by drawing: undrawn frames of the longest step the engine
// takes.
inline void PassGameTime(GameRun& run, double seconds)
{
    constexpr double STEP = 0.25;
    const NotDrawing notDrawing(run);
    for (int frames = static_cast<int>(std::ceil(seconds / STEP)) + 1; frames > 0; --frames)
        run.App().frame(STEP);
}

// Steps without drawing until the condition holds or the real-time hang bound passes: for what
// comes in real time only (a probe's period, a process's answer).
inline bool StepUntilInRealTime(GameRun& run, const std::function<bool()>& condition, double seconds = 180)
{
    const NotDrawing notDrawing(run);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        run.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Whether the object or a shown part of it draws the texture; hidden parts do not count.
inline bool ShowsTexture(const std::shared_ptr<engine::DisplayObject>& object, const std::shared_ptr<engine::Texture>& texture)
{
    if (!object || !object->visible())
        return false;
    if (const auto image = std::dynamic_pointer_cast<engine::Image>(object); image && image->texture() == texture)
        return true;
    if (const auto container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(object))
        for (int i = 0; i < container->numChildren(); ++i)
            if (ShowsTexture(container->getChildAt(i), texture))
                return true;
    return false;
}

inline std::shared_ptr<NoConnection> MessagePopup()
{
    return std::static_pointer_cast<NoConnection>(
        ZestrelGame::PopupsManagerInstance()->GetPopupInstance(PopupId::NO_CONNECTION_POPUP));
}

// The message popup shows the texts of that group.
inline bool Told(const std::string& group)
{
    if (!ZestrelGame::PopupsManagerInstance()->IsPopupVisible(PopupId::NO_CONNECTION_POPUP))
        return false;
    return MessagePopup()->Title()->text() == UtilFunctions::GetTranslatedString(group + "Title");
}

// The message popup wears the paid look (the smiling rabbit with the gold and the clock)
// or the failure look (the sad rabbit and the red mark), and nothing of the other; either
// message reads at a size a player can read, between the picture and the button.
inline void ExpectMessageLook(bool paid)
{
    const auto notice = MessagePopup();
    const auto asset = [](const char* name) { return ZestrelGame::PopupAssetsResourcesInstance()->GetTexture(name); };
    const struct {
        std::shared_ptr<engine::Texture> texture;
        const char* name;
        bool paidShows;
    } parts[] = {
        {asset("popup_rabbit_head_happy"), "the smiling rabbit", true},
        {asset("popup_rabbit_hands_gold"), "the gold in its paws", true},
        {asset("popup_gold_clock"), "the clock", true},
        {PopupRoutines::Texture("wooden_task_pending"), "the waiting mark", true},
        {asset("popup_rabbit_head_sad"), "the sad rabbit", false},
        {asset("popup_rabbit_hands_wire"), "the cut wire", false},
        {PopupRoutines::Texture("wooden_task_failed"), "the red mark", false},
    };
    for (const auto& part : parts) {
        ASSERT_TRUE(part.texture) << part.name << ": no texture";
        EXPECT_EQ(ShowsTexture(notice, part.texture), part.paidShows == paid)
            << part.name << (part.paidShows == paid ? " is missing" : " shows") << " in the " << (paid ? "paid" : "failure")
            << " look";
    }
    const auto& message = notice->Message();
    EXPECT_GE(message->shownFontSize(), 10) << "the message shrank to fit";
    engine::Rectangle text, button, frame;
    message->getBounds(notice.get(), text);
    text.height = message->textHeight() * text.height / message->boxHeight();
    notice->Button()->getBounds(notice.get(), button);
    EXPECT_LE(text.y + text.height, button.y) << "the message runs into the button";
    EXPECT_GE(text.x, 0);
    EXPECT_LE(text.x + message->textWidth(), notice->pop_up_width) << "the message runs out of the frame";
}

// The real game server, taking the store's receipts, and the store sandbox beside it.
class StorePurchaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = Prefix() + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        server.emplace(name, "sqlite",
            std::vector<std::string>{"--store-receipt-key", std::string(ZESTREL_SERVER_TEST_DIR) + "/" + name + "-sqlite/store-receipt.key"});
        servertest::StoreSandboxProcess::WriteReceiptKey(server->Folder());
        server->Start();
        store.emplace(name, *server);
        store->Start();
        serverUrl.emplace("ZESTREL_SERVER_URL", server->Url());
        authority.emplace("ZESTREL_SERVER_CA", server->CertificatePath());
        GameRun::ForgetRecords();
    }
    virtual std::string Prefix() const = 0;

    double ServerGold(const std::string& id)
    {
        servertest::DigestClient client(*server, id, UserSecrets::Get(id));
        return client.Send("GET", "/v0.3/user/" + id + "/?format=json").body["properties"]["ingameMoney"].get<double>();
    }

    // The gold "+" of the map bar opens the shop; a tap on the row of the package buys it.
    void TapBuy(GameRun& run, const std::string& product, bool answeredAtOnce = false)
    {
        const auto popups = ZestrelGame::PopupsManagerInstance();
        popups->HideAllPopups();
        run.Step(40);
        popups->ShowPopup(PopupId::BUY_CURRENCY_POPUP, PopupArgs{{"value", 0}});
        ASSERT_TRUE(run.StepUntil([&] { return popups->IsPopupCurrentlyVisible(PopupId::BUY_CURRENCY_POPUP); }, 300));
        run.Step(40);
        const auto shop = std::static_pointer_cast<BuyCurrencyPopup>(popups->GetPopupInstance(PopupId::BUY_CURRENCY_POPUP));
        std::shared_ptr<TiledButton3> button;
        for (std::size_t i = 0; i < shop->Rows().size(); ++i)
            if (shop->Rows()[i] == product)
                button = shop->BuyButtons()[i];
        ASSERT_TRUE(button) << "no row sells " << product;
        TapOn(run, button);
        if (answeredAtOnce)
            run.Step(2);
        else
            ASSERT_TRUE(run.StepUntil(PurchaseWaiting, 60)) << "no wait while the store answers";
    }

    std::optional<servertest::ServerProcess> server;
    std::optional<servertest::StoreSandboxProcess> store;
    std::optional<ScopedEnv> serverUrl;
    std::optional<ScopedEnv> authority;
};

} // namespace zestrel::test
