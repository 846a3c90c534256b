// Checks of the engine's browser backends, run inside a real page: the page bridge both
// ways, cookies through the game's cookie store, device records kept in IndexedDB across a
// reload, and HTTP over fetch. The page's "phase" parameter picks the half: "write" runs
// everything and stores a cookie and a record; "read", after a reload, finds them again;
// "level" runs the web variant and enters the first level from the map, as the map's play
// button will, then lets the page play a swap: it tells the page where the cells of a
// swap that makes a line are on the canvas, and what the level looks like afterwards.
// "services" runs the web variant against the page's social network, store and game server:
// once the logged-in player's map is up it lets the page read the friends on the map and the
// player's balances, open the gold shop or a booster's and find a buy button on the canvas,
// open the second chapter, find a guest's Connect on the level popup, tell whether the game
// waits for a login, and hand over a won level as the level screen does.
// "map" runs the web variant for a guest and, once the map is up, lets the page read its zoom
// and where its zoom buttons and pins are on the canvas, whether a pin's popup is open, and,
// once the guest plays a level from it, whether the level and its quit question show.
// Results go to the page's ZGame.checks.report as [{name, ok, detail}].
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Units/Direction.h"
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/NetworkActivity.h"
#include "Common/PopupLibrary/Notices/QuitLevelConfirmationPopup.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Shop/BuyBoosterPopup.h"
#include "Common/PopupLibrary/Shop/BuyCurrencyPopup.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/Tutorials/SwapLessonBase.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "LoadingScreens/LoadingScreenBase.h"
#include "Loader.h"
#include "Menu/MapPage.h"
#include "Menu/MapPage/Map.h"
#include "Menu/MapPage/LevelThumbnail/LevelThumbnail.h"
#include "Menu/MapPage/MapElements/MapLevelTrigger.h"
#include "Menu/MapPage/MapElements/MovingSprite.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Menu/MapPage/MapElements/Avatar.h"
#include "Menu/MapPage/UserInterface/UserInterface.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "Server/Cookies.h"
#include "TopMostFade.h"
#include "WebStarter.h"
#include "ZestrelGame.h"
#include "engine/app/Application.h"
#include "engine/bridge/BridgeError.h"
#include "engine/bridge/WebPageBridge.h"
#include "engine/core/MainThreadPoll.h"
#include "engine/display/Stage.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/DeviceRecords.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const std::string COOKIE = "web check";
const std::string COOKIE_VALUE = "a=b; c%d";
const std::string RECORD = "web check/record";

std::shared_ptr<engine::WebPageBridge> sPage;
std::unique_ptr<engine::Application> sApplication;
std::unique_ptr<WebStarter> sWeb;
json sResults = json::array();
std::string sOrigin;
int sOutstanding = 0;
int sFrames = 0;

void Check(const std::string& name, bool ok, const std::string& detail = "")
{
    sResults.push_back({{"name", name}, {"ok", ok}, {"detail", detail}});
}

std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const engine::BridgeError& error) {
        return error.what();
    }
    return "";
}

void BridgeChecks()
{
    const json arguments = json::array({1, "two", {{"three", 3}}, json::array({true, nullptr})});
    Check("bridge call passes JSON both ways", sPage->call("ZGame.checks.echo", arguments) == arguments);
    const std::string raised = ErrorOf([] { sPage->call("ZGame.checks.raise", json::array({"no good"})); });
    Check("a page function's error arrives as BridgeError", raised.find("no good") != std::string::npos, raised);
    const std::string missing = ErrorOf([] { sPage->call("ZGame.checks.nothing"); });
    Check("a missing page function is an error", !missing.empty(), missing);
    const std::string script = ErrorOf([] { sPage->call("ZGame.checks.echo(1);ZGame.checks.raise"); });
    const json calls = sPage->call("ZGame.checks.echoCount");
    Check("script text is refused, never run", !script.empty() && calls == 1, script);

    sPage->addCallback("double", [](const json& args) { return json(args.at(0).get<int>() * 2); });
    sPage->addCallback("refuse", [](const json&) -> json { throw std::runtime_error("refused here"); });
    Check("the page calls a registered function", sPage->call("ZGame.checks.callGame", json::array({"double", 21})) == 42);
    const json refused = sPage->call("ZGame.checks.callGame", json::array({"refuse", 0}));
    Check("the game's error reaches the page", refused.is_object() && refused.value("error", "").find("refused here") != std::string::npos,
        refused.dump());
    sPage->removeCallback("double");
    const json gone = sPage->call("ZGame.checks.callGame", json::array({"double", 1}));
    Check("a removed function is gone from the page", gone.is_object() && gone.contains("error"), gone.dump());
}

void Request(engine::HttpRequest request,
    std::function<void(const engine::HttpResponse&, double progressed)> verify)
{
    ++sOutstanding;
    auto progressed = std::make_shared<double>(-1);
    engine::HttpClient::shared()->send(
        std::move(request),
        [verify, progressed](const engine::HttpResponse& response) {
            --sOutstanding;
            verify(response, *progressed);
        },
        [progressed](double loaded, double) { *progressed = loaded; });
}

void HttpChecks()
{
    engine::HttpRequest page;
    page.url = sOrigin + "index.html";
    Request(page, [](const engine::HttpResponse& r, double progressed) {
        Check("GET over fetch", r.ok() && r.body.find("<canvas") != std::string::npos, r.error);
        Check("answer headers arrive", r.header("Content-Type").find("text/html") == 0, r.header("Content-Type"));
        Check("progress reports the bytes", progressed == static_cast<double>(r.body.size()), std::to_string(progressed));
    });
    engine::HttpRequest missing;
    missing.url = sOrigin + "no-such-file";
    Request(missing, [](const engine::HttpResponse& r, double) {
        Check("a 404 completes with its status", r.completed() && r.status == 404, std::to_string(r.status) + r.error);
    });
    engine::HttpRequest post;
    post.method = "POST";
    post.url = sOrigin + "echo";
    post.contentType = "application/octet-stream";
    post.body = std::string("bytes\0and\xff", 10);
    post.addHeader("X-Check", "yes");
    Request(post, [](const engine::HttpResponse& r, double) {
        const json echoed = json::parse(r.body, nullptr, false);
        Check("POST sends the bytes and headers", r.ok() && echoed.is_object() && echoed.value("length", 0) == 10 &&
            echoed.value("check", "") == "yes" && echoed.value("last", 0) == 255, r.body);
    });
    engine::HttpRequest form;
    form.method = "POST";
    form.url = sOrigin + "echo";
    form.parts.push_back({"report", "crash text", "report.txt", "text/plain", ""});
    form.parts.push_back({"field", "value", "", "", ""});
    Request(form, [](const engine::HttpResponse& r, double) {
        const json echoed = json::parse(r.body, nullptr, false);
        const std::string body = echoed.is_object() ? echoed.value("text", "") : "";
        Check("multipart parts arrive", r.ok() && echoed.value("type", "").rfind("multipart/form-data; boundary=", 0) == 0 &&
            body.find("filename=\"report.txt\"") != std::string::npos && body.find("crash text") != std::string::npos &&
            body.find("name=\"field\"") != std::string::npos, r.body);
    });
    engine::HttpRequest slow;
    slow.url = sOrigin + "slow";
    slow.timeoutSeconds = 0.3;
    Request(slow, [](const engine::HttpResponse& r, double) {
        Check("a timeout is reported as one", !r.completed() && r.timedOut, r.error);
    });
    engine::HttpRequest dropped;
    dropped.url = sOrigin + "slow";
    auto called = std::make_shared<bool>(false);
    const auto handle = engine::HttpClient::shared()->send(dropped, [called](const engine::HttpResponse&) { *called = true; });
    handle.cancel();
    ++sOutstanding;
    engine::HttpRequest after;
    after.url = sOrigin + "index.html";
    engine::HttpClient::shared()->send(after, [called, handle](const engine::HttpResponse&) {
        --sOutstanding;
        Check("a cancelled request never answers", !*called && !handle.pending());
    });
}

void StorageWrite()
{
    Check("cookies are active", Cookies::cookiesActive());
    Cookies::setCookie(COOKIE, COOKIE_VALUE);
    Check("a cookie reads back", Cookies::getCookie(COOKIE) == COOKIE_VALUE, Cookies::getCookie(COOKIE));
    const auto records = engine::DeviceRecords::forApplication();
    records.write(RECORD, json{{"n", 1}, {"text", "kept"}});
    Check("a record reads back", records.read(RECORD) == json({{"n", 1}, {"text", "kept"}}));
}

void StorageRead()
{
    Check("the cookie is there after a reload", Cookies::getCookie(COOKIE) == COOKIE_VALUE, Cookies::getCookie(COOKIE));
    const auto records = engine::DeviceRecords::forApplication();
    const auto record = records.read(RECORD);
    Check("the record is there after a reload", record == json({{"n", 1}, {"text", "kept"}}), record ? record->dump() : "absent");
    Cookies::setCookie(COOKIE, "");
    Check("an emptied cookie expires", Cookies::getCookie(COOKIE).empty(), Cookies::getCookie(COOKIE));
    records.remove(RECORD);
}

void Frame()
{
    engine::MainThreadPoll::pollAll();
    if (++sFrames > 600 && sOutstanding > 0) {
        Check("every HTTP answer arrived", false, std::to_string(sOutstanding) + " outstanding");
        sOutstanding = 0;
    }
    if (sOutstanding == 0) {
        emscripten_cancel_main_loop();
        sPage->call("ZGame.checks.report", json::array({sResults}));
    }
}


bool Settled(int page)
{
    ZestrelGame* root = ZestrelGame::Instance();
    if (!root || root->CurrentPage() != page || !root->PageLoader() || root->Fade()->IsFading())
        return false;
    const auto screen = std::static_pointer_cast<LoadingScreenBase>(root->PageLoader()->LoadingScreen());
    return !screen || !screen->IsShown();
}

// A level that teaches a swap holds the board to it only once its overlay is up.
bool LessonReady()
{
    const auto tutorials = GamePlay::TutorialsInstance();
    const auto lesson = tutorials ? std::dynamic_pointer_cast<SwapLessonBase>(tutorials->Lesson()) : nullptr;
    return !lesson || lesson->IsActive();
}

bool LevelAtRest()
{
    const auto field = GamePlay::LevelFieldInstance();
    return field && ZestrelGame::Instance()->GameCanBeTouchable() && field->LevelFlowInstance()->IsAtRest();
}

// The level as the page may judge it: moves left, score and every cell's piece.
json LevelState()
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return {{"atRest", false}};
    const auto& board = *field->LevelDataInstance();
    json types = json::array();
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            types.push_back(board.GetType(x, y));
    return {{"atRest", LevelAtRest()}, {"moves", ZestrelGame::GamePlayParametersInstance()->MovesLeft()},
        {"score", ZestrelGame::CurrentLevelDataInstance()->GoalsDataInstance()->GetGainScoreGoal()->Collected()},
        {"types", types}};
}

// Where the piece of a cell is drawn, as a share of the stage's width and height: the
// page's pointer lands there whatever size the canvas is shown at.
json CanvasPoint(int x, int y)
{
    const auto& item = GamePlay::LevelFieldInstance()->GetItem(x, y);
    const engine::Point point = item->GetSprite()->localToGlobal(engine::Point(0, 0));
    const auto& stage = *sApplication->stage();
    return {{"x", point.x / stage.stageWidth()}, {"y", point.y / stage.stageHeight()}};
}

// The first swap in reading order that lines up three and that the board lets the player
// make (a lesson holds input to its own cells), tried on the board and put back.
json SwapThatMakesALine()
{
    const auto field = GamePlay::LevelFieldInstance();
    auto& board = *field->LevelDataInstance();
    for (int y = 0; y < board.Height(); ++y)
        for (int x = 0; x < board.Width(); ++x)
            for (const int direction : {Direction::RIGHT, Direction::DOWN}) {
                const int toX = x + (direction == Direction::RIGHT ? 1 : 0);
                const int toY = y + (direction == Direction::DOWN ? 1 : 0);
                if (!board.IsInside(toX, toY) || !Item::IsSwapable(board.GetType(x, y))
                    || !Item::IsSwapable(board.GetType(toX, toY)) || field->IsTouchDenied(x, y)
                    || field->IsTouchDenied(toX, toY))
                    continue;
                board.SwapItems(x, y, toX, toY);
                const bool line = field->ShapeRecognitorInstance()->ShapesCountInLevel() > 0;
                board.SwapItems(x, y, toX, toY);
                if (line)
                    return {{"from", CanvasPoint(x, y)}, {"to", CanvasPoint(toX, toY)},
                        {"cells", json::array({x, y, toX, toY})}};
            }
    return nullptr;
}

// The window the game's own page program opens, so that the page's pointer lands where the
// game draws, with the web variant in it.
void StartTheGame(const json& params)
{
    engine::Application::Config config;
    config.width = 760;
    config.height = 650;
    config.stopWhenDeactivated = false;
    sApplication = std::make_unique<engine::Application>(config);
    sWeb = std::make_unique<WebStarter>(*sApplication, WebStarter::ParamsFromJson(params));
}

void EnterLevelFromTheMap(const json& params)
{
    StartTheGame(params);
    auto entered = std::make_shared<bool>(false);
    auto mapFrames = std::make_shared<int>(0);
    sApplication->setFrameRenderedHook([entered, mapFrames](int frame) {
        if (!*entered && Settled(ZestrelGame::MENU_PAGE) && ZestrelGame::MenuInstance()) {
            // The map's arrival popups come after a pause; the player closes them first and
            // lets them slide away.
            const auto popups = ZestrelGame::PopupsManagerInstance();
            if (popups && popups->HavePopupsInProgress()) {
                popups->HideAllPopups();
                *mapFrames = 0;
                return;
            }
            if (++*mapFrames < 90)
                return;
            *entered = true;
            // The stand-in server answers nothing useful: the player is a new one with full
            // lives, and the record changes in the page only.
            const auto& model = GameDates::getInstance();
            if (!model->user)
                model->user = std::make_shared<User>();
            model->user->life = GameDates::FULL_LIVES;
            model->server = nullptr;
            ZestrelGame::GameFlowInstance()->EnterLevel(1);
        } else if (*entered && Settled(ZestrelGame::GAMEPLAY_PAGE) && ZestrelGame::GamePlayInstance() && LevelAtRest()
                   && LessonReady()) {
            Check("the level page opens from the map", true, "frame " + std::to_string(frame));
            sPage->addCallback("levelState", [](const json&) { return LevelState(); });
            sPage->addCallback("levelSwap", [](const json&) { return SwapThatMakesALine(); });
            sPage->addCallback("unlockChapter", [](const json&) {
                GameDates::getInstance()->unlockChapter("INAPP");
                return json(GameDates::getInstance()->user->unlocked_locations);
            });
            sPage->call("ZGame.checks.report", json::array({sResults}));
            sApplication->setFrameRenderedHook(nullptr);
        }
    });
    sApplication->run();
}

// Every friend's picture on the map, found in the display list as the player sees it.
void CollectAvatars(const std::shared_ptr<engine::DisplayObject>& object, json& out)
{
    if (const auto avatar = std::dynamic_pointer_cast<Avatar>(object)) {
        out.push_back({{"id", avatar->UserId()}, {"picture", avatar->HasPicture()}, {"visible", avatar->visible()}});
        return;
    }
    if (const auto container = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(object))
        for (int i = 0; i < container->numChildren(); ++i)
            CollectAvatars(container->getChildAt(i), out);
}

// The shown level-enter popup once its slide-in has ended; null before.
std::shared_ptr<LevelPopupBase> SettledLevelPopup()
{
    const auto popups = ZestrelGame::PopupsManagerInstance();
    const auto popup = popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP);
    if (!popup || !popup->stage() || !popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP) ||
        !popups->Sprite()->touchable())
        return nullptr;
    return std::static_pointer_cast<LevelPopupBase>(popup);
}

// Starts the game; once the menu has settled, `ready` holds and the arrival popups have been
// closed for a second, runs `then` with the frame's number and reports to the page.
void OnceTheMapIsUp(const json& params, std::function<bool()> ready, std::function<void(int)> then)
{
    StartTheGame(params);
    auto mapFrames = std::make_shared<int>(0);
    sApplication->setFrameRenderedHook([mapFrames, ready = std::move(ready), then = std::move(then)](int frame) {
        if (!Settled(ZestrelGame::MENU_PAGE) || !ZestrelGame::MenuInstance() || !ready())
            return;
        const auto popups = ZestrelGame::PopupsManagerInstance();
        if (popups && popups->HavePopupsInProgress()) {
            popups->HideAllPopups();
            *mapFrames = 0;
            return;
        }
        if (++*mapFrames < 60)
            return;
        then(frame);
        sPage->call("ZGame.checks.report", json::array({sResults}));
        sApplication->setFrameRenderedHook(nullptr);
    });
    sApplication->run();
}

void OpenTheMapOfTheLoggedInPlayer(const json& params)
{
    // Friends' pictures come from the page's socialUrl: the game itself points them there.
    OnceTheMapIsUp(params, [] { return GameDates::getInstance()->user != nullptr; }, [](int frame) {
        Check("the logged-in player's map opens", true, "frame " + std::to_string(frame));
        sPage->addCallback("mapFriends", [](const json&) {
            json avatars = json::array();
            CollectAvatars(sApplication->stage(), avatars);
            return json({{"user", GameDates::getInstance()->user->user_id}, {"avatars", avatars}});
        });
        sPage->addCallback("player", [](const json&) {
            const auto& user = GameDates::getInstance()->user;
            const auto menu = ZestrelGame::MenuInstance();
            const std::string bar = menu && menu->HasMapPage()
                ? menu->GetMapPage()->MapUserInterfaceInstance()->GoldShown() : std::string();
            return json({{"gold", user->currency}, {"bar", bar}, {"chapters", user->unlocked_locations}});
        });
        sPage->addCallback("unlockChapter", [](const json&) {
            GameDates::getInstance()->unlockChapter("INAPP");
            return json();
        });
        // Opens the shop once the popups before it have gone; whether it did.
        sPage->addCallback("showGoldShop", [](const json&) {
            const auto popups = ZestrelGame::PopupsManagerInstance();
            if (popups->CurrentlyVisiblePopupsCount() > 0)
                return json(false);
            popups->ShowPopup(PopupId::BUY_CURRENCY_POPUP);
            return json(true);
        });
        sPage->addCallback("goldShopButton", [](const json& arguments) -> json {
            const auto shop = std::dynamic_pointer_cast<BuyCurrencyPopup>(
                ZestrelGame::PopupsManagerInstance()->GetPopupInstance(PopupId::BUY_CURRENCY_POPUP));
            // Only a shown shop whose slide-in has ended takes the click.
            const auto popups = ZestrelGame::PopupsManagerInstance();
            if (!shop || !shop->stage() || !popups->IsPopupCurrentlyVisible(PopupId::BUY_CURRENCY_POPUP) ||
                !popups->Sprite()->touchable())
                return nullptr;
            const std::string product = arguments.at(0).get<std::string>();
            for (std::size_t i = 0; i < shop->Rows().size(); ++i)
                if (shop->Rows()[i] == product) {
                    engine::Rectangle box;
                    shop->BuyButtons()[i]->getBounds(shop->stage(), box);
                    const auto& stage = *sApplication->stage();
                    return {{"x", (box.x + box.width / 2) / stage.stageWidth()},
                        {"y", (box.y + box.height / 2) / stage.stageHeight()}};
                }
            return nullptr;
        });
        // A booster's shop, opened as its slot opens it, once the popups before it have gone.
        sPage->addCallback("showBoosterShop", [](const json& arguments) {
            const auto popups = ZestrelGame::PopupsManagerInstance();
            if (popups->CurrentlyVisiblePopupsCount() > 0)
                return json(false);
            popups->ShowPopup(PopupId::BUY_BOOSTER_POPUP, PopupArgs{{"booster_id", arguments.at(0).get<std::string>()}});
            return json(true);
        });
        // Where the booster shop's buy button is on the canvas, as fractions; null until the
        // shop's slide-in has ended.
        sPage->addCallback("boosterBuyButton", [](const json&) -> json {
            const auto popups = ZestrelGame::PopupsManagerInstance();
            const auto shop = std::dynamic_pointer_cast<BuyBoosterPopup>(popups->GetPopupInstance(PopupId::BUY_BOOSTER_POPUP));
            if (!shop || !shop->stage() || !popups->IsPopupCurrentlyVisible(PopupId::BUY_BOOSTER_POPUP) ||
                !popups->Sprite()->touchable())
                return nullptr;
            engine::Rectangle box;
            shop->BuyButton()->getBounds(shop->stage(), box);
            const auto& stage = *sApplication->stage();
            return {{"x", (box.x + box.width / 2) / stage.stageWidth()}, {"y", (box.y + box.height / 2) / stage.stageHeight()}};
        });
        sPage->addCallback("popupsShown", [](const json&) {
            return json(ZestrelGame::PopupsManagerInstance()->CurrentlyVisiblePopupsCount());
        });
        // Whether the gold shop, or the notice of a failed purchase, is on show.
        sPage->addCallback("shown", [](const json& arguments) {
            const std::string which = arguments.at(0).get<std::string>();
            const int id = which == "goldShop" ? PopupId::BUY_CURRENCY_POPUP : PopupId::PURCHASE_FAILED_POPUP;
            return json(ZestrelGame::PopupsManagerInstance()->IsPopupCurrentlyVisible(id));
        });
        // The level-enter popup of the player's next level, opened as its pin opens it.
        sPage->addCallback("openLevelPopup", [](const json&) {
            if (ZestrelGame::PopupsManagerInstance()->CurrentlyVisiblePopupsCount() > 0)
                return json(false);
            ZestrelGame::MenuInstance()->OpenLevelEnterPopup();
            return json(true);
        });
        // Where the shown level-enter popup stands, its strip included, in stage units; null
        // until its slide-in has ended.
        sPage->addCallback("levelPopupBox", [](const json&) -> json {
            const auto popup = SettledLevelPopup();
            if (!popup)
                return nullptr;
            // From the popup's left edge to its strip's frame, as the player sees them.
            const auto& strip = popup->FriendsStrip();
            const float left = popup->localToGlobal({0, 0}).x;
            const float right = strip->localToGlobal({strip->FrameRight(), 0}).x;
            return {{"popupX", popup->x()}, {"x", left}, {"width", right - left},
                {"stageWidth", sApplication->stage()->stageWidth()}, {"stageHeight", sApplication->stage()->stageHeight()}};
        });
        sPage->addCallback("hidePopups", [](const json&) {
            ZestrelGame::PopupsManagerInstance()->HideAllPopups();
            return json();
        });
        // Where the shown level-enter popup's Connect (a guest's) is on the canvas, as
        // fractions; null until the popup's slide-in has ended or while it shows none.
        sPage->addCallback("stripConnectButton", [](const json&) -> json {
            const auto popup = SettledLevelPopup();
            if (!popup)
                return nullptr;
            const auto& button = popup->FriendsStrip()->ConnectButton();
            if (!button || !button->visible())
                return nullptr;
            engine::Rectangle box;
            button->getBounds(button->stage(), box);
            const auto& stage = *sApplication->stage();
            return {{"x", (box.x + box.width / 2) / stage.stageWidth()}, {"y", (box.y + box.height / 2) / stage.stageHeight()}};
        });
        // Whether the game waits behind its please-wait overlay (a login on its way).
        sPage->addCallback("waiting", [](const json&) {
            const auto overlay = ZestrelGame::NetworkActivityInstance();
            return json(overlay && overlay->IsOn());
        });
        // A level won, handed over as the level screen hands its end over: [level, score, stars].
        sPage->addCallback("winLevel", [](const json& arguments) {
            const int level = arguments.at(0).get<int>();
            auto& model = *GameDates::getInstance();
            model.enterLevel(level);
            ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(level);
            auto record = std::make_shared<ExitLevelParams>();
            record->reason(ExitLevelReason::SUCCESS);
            record->score_earned(arguments.at(1).get<double>());
            record->stars_earned(arguments.at(2).get<int>());
            ZestrelGame::GameFlowInstance()->ExitLevel(record, true);
            return json(model.user->level);
        });
    });
}

// A display object's centre on the canvas, as shares of the stage; null when it is not on show.
json CanvasCentre(const std::shared_ptr<engine::DisplayObject>& object)
{
    if (!object || !object->stage() || !object->visible() || (object->parent() && !object->parent()->visible()))
        return nullptr;
    engine::Rectangle box;
    object->getBounds(object->stage(), box);
    const auto& stage = *sApplication->stage();
    return {{"x", (box.x + box.width / 2) / stage.stageWidth()}, {"y", (box.y + box.height / 2) / stage.stageHeight()},
        {"left", box.x / stage.stageWidth()}, {"right", (box.x + box.width) / stage.stageWidth()}};
}

std::shared_ptr<Map> TheMap()
{
    const auto menu = ZestrelGame::MenuInstance();
    return menu && menu->HasMapPage() ? menu->GetMapPage()->mMapPageContent->MapInstance() : nullptr;
}

// Every text drawn so far, and a field in each stand-in name some records default to, draws
// in a face the page ships: a name of the game's own faces in that very face, and nothing in
// a face it fell back to for want of the one asked.
void FontChecks()
{
    for (const char* name : {"Impact", "Verdana"})
        TextFieldRoutines::NewDefaultTextField(80, 20, "Play", 12, 0, false, name)->redraw();
    bool ok = true;
    std::string detail;
    for (const auto& use : engine::FontRegistry::instance().uses()) {
        detail += use.name + (use.bold ? " bold" : "") + ": " + use.source + (use.fallback ? " (fell back)" : "") + "; ";
        const bool shipped = use.source.rfind("/fonts/", 0) == 0;
        const bool own = use.name.rfind("Roboto-", 0) != 0 || use.bold || use.source == "/fonts/" + use.name + ".ttf";
        ok = ok && shipped && own && !use.fallback;
    }
    Check("every text draws in a face the page ships", ok && !detail.empty(), detail);
}

void OpenTheMapOfAGuest(const json& params)
{
    OnceTheMapIsUp(params, [] {
        const auto map = TheMap();
        return map && map->HasTiles() && map->ArrivalDone();
    }, [](int frame) {
        Check("the guest's map opens", true, "frame " + std::to_string(frame));
        FontChecks();
        // The map's zoom as the player sees it: its scale, its two rest scales, whether it
        // covers the stage, and where each zoom button is while it shows.
        sPage->addCallback("mapZoom", [](const json&) -> json {
            const auto map = TheMap();
            if (!map)
                return nullptr;
            const auto& layer = *map->Scrolling();
            const auto& stage = *sApplication->stage();
            // The map bar hides the stage's top: the map's edge may rest under it.
            const bool covers = layer.X() <= 0 && layer.Y() <= layer.TopInset() && layer.X() + layer.Width() >= stage.stageWidth()
                && layer.Y() + layer.Height() >= stage.stageHeight();
            return {{"scale", layer.Scale()}, {"near", layer.scale_state_down()}, {"far", layer.scale_state_up()},
                {"covers", covers}, {"zoomIn", CanvasCentre(map->ZoomInButton())},
                {"zoomOut", CanvasCentre(map->ZoomOutButton())}, {"stageWidth", stage.stageWidth()},
                {"stageHeight", stage.stageHeight()}};
        });
        // The pin of a level, while it shows on the canvas.
        sPage->addCallback("mapPin", [](const json& arguments) -> json {
            const auto map = TheMap();
            const int level = arguments.at(0).get<int>();
            if (map)
                for (const auto& pin : map->Pins())
                    if (pin->level_number == level)
                        return CanvasCentre(pin->Body());
            return nullptr;
        });
        sPage->addCallback("levelPopupOpen", [](const json&) {
            return json(ZestrelGame::PopupsManagerInstance()->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP));
        });
        // The level popup's Play, while the popup is up and takes touches.
        sPage->addCallback("levelPopupPlay", [](const json&) -> json {
            const auto popups = ZestrelGame::PopupsManagerInstance();
            if (!popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP) || !popups->Sprite()->touchable())
                return nullptr;
            const auto popup = std::dynamic_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP));
            return popup ? CanvasCentre(popup->PlayButton()) : nullptr;
        });
        // The level preview of the map, while it shows.
        sPage->addCallback("mapPreviewShown", [](const json&) {
            const auto map = TheMap();
            return json(map && map->Thumbnail() && map->Thumbnail()->Container()->parent() != nullptr);
        });
        // Whether a level is on show, whether the quit confirmation is, and where its No is
        // while it takes touches.
        sPage->addCallback("levelState", [](const json&) -> json {
            const auto popups = ZestrelGame::PopupsManagerInstance();
            const auto quit = std::dynamic_pointer_cast<QuitLevelConfirmationPopup>(
                popups->GetPopupInstance(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP));
            const bool quitSettled = quit && popups->IsPopupCurrentlyVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP)
                && popups->Sprite()->touchable();
            return {{"level", ZestrelGame::GamePlayInstance() != nullptr},
                {"quitAsked", popups->IsPopupVisible(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP)},
                {"popups", popups->CurrentlyVisiblePopupsCount()},
                {"quitNo", quitSettled ? CanvasCentre(quit->NoButton()) : json(nullptr)}};
        });
    });
}

} // namespace

int main()
{
    sPage = engine::WebPageBridge::create();
    engine::PageBridge::setInstance(sPage);
    const json params = sPage->call("ZGame.startParams");
    sOrigin = sPage->call("ZGame.checks.origin").get<std::string>();
    try {
        if (params.value("phase", "") == "level") {
            EnterLevelFromTheMap(params);
            return 0;
        }
        if (params.value("phase", "") == "map") {
            OpenTheMapOfAGuest(params);
            return 0;
        }
        if (params.value("phase", "") == "services") {
            OpenTheMapOfTheLoggedInPlayer(params);
            return 0;
        }
        if (params.value("phase", "") == "read") {
            StorageRead();
        } else {
            BridgeChecks();
            StorageWrite();
            HttpChecks();
        }
    } catch (const std::exception& error) {
        Check("the checks ran through", false, error.what());
    }
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
