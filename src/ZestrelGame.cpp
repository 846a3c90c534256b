/*
 * Holds the game's root object and the shared service slots, and carries the game from start-up
 * through its pages. On the stage the root builds parameters and resources and loads constants;
 * Init then creates services, layers and clocks before the first load. OnLoadComplete shows the
 * page named by currentPage. Page changes go through a fade: the old page is deleted, resources
 * are swapped, and the loader leads back to OnLoadComplete; a replay rebuilds the level without
 * the loader. Browser Back presses that come while a level is loading or busy are kept and asked
 * again later, frame by frame.
 */
#include "ZestrelGame.h"

#include <cstdlib>

#include "Common/Utils/Ruler.h"

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "Common/AnimationUtils/QuillonTransitions.h"
#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/MenuConstants.h"
#include "Common/Constants/MenuPage.h"
#include "Common/Constants/ResourceVersion.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/ResourcesParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/Hint/HintManager.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/LevelData.h"
#include "Common/PopupLibrary/NetworkActivityMobile.h"
#include "Common/PopupLibrary/NetworkActivityWeb.h"
#include "Common/PopupLibrary/NetworkStatus.h"
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/LevelPopups/LevelTakenPopup.h"
#include "Common/PopupLibrary/PopupsClasses.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Social/InvitePopup.h"
#include "Common/Resources/CharactersResources.h"
#include "Common/Resources/ConstantsResources.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/LevelsXMLResources.h"
#include "Common/Resources/MapImagesResources.h"
#include "Common/Resources/MapUIResources.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SharedResources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/ServiceHooks.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/ForceUpdateCheck.h"
#include "Controllers/GameFlow.h"
#include "Controllers/PlatformConfigController.h"
#include "Controllers/PlatformUtility.h"
#include "CrashReporting.h"
#include "FpsMeter.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "LoadingScreens/MobileLoadingScreen.h"
#include "LoadingScreens/WebLoadingScreen.h"
#include "Loader.h"
#include "Menu/MainPage.h"
#include "Menu/MapLoader.h"
#include "Menu/MapPage.h"
#include "Menu/Menu.h"
#include "Model/GameDates.h"
#include "Server/NetStatusMonitor.h"
#include "Server/adx/AdxAndroid.h"
#include "Server/facebook/DesktopPageSocial.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/facebook/FacebookWeb.h"
#include "ZestrelConsole/Console.h"
#include "ZestrelConsole/ConsoleStarter.h"
#include "Server/kontagent/DesktopPageMetrics.h"
#include "Server/kontagent/FlurryAnalytics.h"
#include "Server/kontagent/KontagentMobile.h"
#include "Server/kontagent/KontagentWeb.h"
#include "TopMostFade.h"
#include "WhenContextExistCaller.h"
#include "billing/MobilePurchase.h"
#include "billing/DesktopPageStore.h"
#include "billing/PurchaseManager.h"
#include "engine/anim/Clock.h"
#include "engine/app/Lifecycle.h"
#include "engine/app/StartMarks.h"
#include "engine/bridge/PageBridge.h"
#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/geom/Rectangle.h"
#include "engine/input/BackKeyEvent.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/ApplicationDescriptor.h"
#include "engine/render/Gpu.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

ZestrelGame* ZestrelGame::sInstance = nullptr;
bool ZestrelGame::sIsMobile = true;
bool ZestrelGame::sIsLevelDesigner = false;
std::string ZestrelGame::sLevelDesignerXML;
ZestrelGame::DesignerReturnFunc ZestrelGame::sLevelDesignerReturnFunc;
bool ZestrelGame::sIsFastPlaying = false;
double ZestrelGame::sNativeContentScaleFactor = 1;
std::map<std::string, std::string> ZestrelGame::sTranslations;

// Made on the first call, so it is ready however early it is asked for. A service's slot is null
// until start-up fills it and again after Shutdown, so code that can run early or late tests it
// first.
ZestrelGame::Services& ZestrelGame::Slots()
{
    static Services services;
    return services;
}

namespace {
// From the level's Play until its page is built the level is on its way; a browser's Back
// taken meanwhile waits for the level.
bool sLevelOnItsWay = false;
// Set when a browser's Back is accepted before the level's page exists; cleared once the Back is
// asked or dropped, or when the game turns to the menu.
bool sBackForLevelOnItsWay = false;

// True in two spells: from SwitchToGamePlay until the page is built, and before that while the
// level-enter popup is still visible after Play was chosen. The same popup without Play chosen
// gives false.
bool LevelBeingEntered()
{
    if (sLevelOnItsWay)
        return true;
    // The level-enter popup hides before the level is asked for.
    const auto popups = ZestrelGame::PopupsManagerInstance();
    if (!popups || !popups->IsPopupCurrentlyVisible(PopupId::LEVEL_ENTER_POPUP))
        return false;
    const auto popup = std::dynamic_pointer_cast<LevelEnterPopup>(popups->GetPopupInstance(PopupId::LEVEL_ENTER_POPUP));
    return popup && popup->PlayChosen();
}
// A Back kept while the level popup hid after Play is dropped when no level follows (the
// player had no lives, say): checked frame by frame until the level is on its way or built.
void DropKeptBackUnlessALevelFollows()
{
    if (const auto caller = ZestrelGame::WhenContextExistCallerInstance())
        caller->AddCall([] {
            // Once the level's page exists, the hold made in CreateGamePlayPage is in charge, so
            // this check ends without clearing the flag.
            if (!sBackForLevelOnItsWay || ZestrelGame::GamePlayInstance())
                return;
            if (LevelBeingEntered()) {
                DropKeptBackUnlessALevelFollows();
                return;
            }
            sBackForLevelOnItsWay = false;
        });
}

// Asks a held Back on the next frame, for the level it was pressed in only (OnBackButtonPressed
// asks everything again). One kept while the level was on its way waits, frame by frame,
// until the level has shown and can take it.
void AskHeldBackNextFrame(std::weak_ptr<GamePlay::GamePlay> held)
{
    if (const auto caller = ZestrelGame::WhenContextExistCallerInstance())
        caller->AddCall([held] {
            // Looked up again when the call runs: the root may have gone meanwhile, or a replay
            // may have replaced the level, and then the Back is dropped.
            ZestrelGame* root = ZestrelGame::Instance();
            const auto level = held.lock();
            if (!root || !level || level != ZestrelGame::GamePlayInstance()) {
                sBackForLevelOnItsWay = false;
                return;
            }
            // The flag separates two cases. Set, the Back came while the level was on its way, and
            // the wait goes on; clear, it was held by a busy level and is tried once, whatever
            // comes of it.
            if (sBackForLevelOnItsWay && (!root->GameCanBeTouchable() || !level->CanUseBackSystemButton())) {
                AskHeldBackNextFrame(held);
                return;
            }
            sBackForLevelOnItsWay = false;
            root->OnBackButtonPressed();
        });
}
} // namespace

// Empties the slots but keeps the root clock and lifecycle, which this code uses but doesn't
// create. They are copied out first, as the assignment would release them.
void ZestrelGame::ResetForTests()
{
    sLevelOnItsWay = false;
    sBackForLevelOnItsWay = false;
    const auto clock = Slots().rootClock;
    const auto lifecycle = Slots().lifecycle;
    Slots() = Services();
    Slots().rootClock = clock;
    Slots().lifecycle = lifecycle;
    GameDates::getInstance()->ForgetRunRegistrations();
}

namespace {
template <typename Page>
void DeletePage(std::shared_ptr<Page>& page, const std::shared_ptr<engine::Clock>& pageJuggler);
} // namespace

// Takes the game down from the pages outwards: sounds stop, pages go while their services still
// exist, clocks are emptied, and the services are released last. Slots are tested before use, so a
// start that failed half-way can end here too.
void ZestrelGame::Shutdown()
{
    Services& slots = Slots();
    if (slots.soundsManager) {
        slots.soundsManager->StopAllSFXs();
        slots.soundsManager->StopAllBackGroundMusic(0);
    }
    DeletePage(slots.gamePlay, slots.gamePlayJuggler);
    DeletePage(slots.menu, slots.menuJuggler);
    if (slots.currentLevelData)
        slots.currentLevelData->Delete();
    // DeletePage leaves the popup and button clocks on the root clock, ready for the next page.
    // Here no page follows, so they come off too.
    for (const auto& juggler : {slots.menuJuggler, slots.gamePlayJuggler, slots.popupsJuggler, slots.buttonsJuggler})
        if (juggler) {
            if (slots.rootClock)
                slots.rootClock->remove(juggler);
            juggler->purge();
        }
    MobileLoadingScreen::ForgetResources();
    WebLoadingScreen::ForgetResources();
    // Moved out first: a service's destructor may still ask the getters, which then answer null.
    Services released = std::move(slots);
    // A move leaves plain values such as the screen size as they were, so the slots are assigned
    // afresh.
    slots = Services();
    // Members go in reverse order of declaration: the later, higher services first.
}

void ZestrelGame::SetScreenSize(int width, int height)
{
    Slots().screenWidth = width;
    Slots().screenHeight = height;
}

// Picks the resource version and the level's cell size. On the web a content scale of 2 gives
// WEB_RETINA and 128 divided by that version's scale factor; 1.5 itself is not above the limit and
// still gives WEB with 64.
ZestrelGame::Definition ZestrelGame::DefinitionFor(bool mobile, double screenWidth, double screenHeight, double nativeContentScale)
{
    if (!mobile) {
        const bool retina = nativeContentScale > 1.5;
        const int version = retina ? ResourceVersion::WEB_RETINA : ResourceVersion::WEB;
        return {version, (retina ? 128.0 : 64.0) / ResourcesParameters::ScaleFactorOf(version)};
    }
    constexpr int side = CommonConstants::STAGE_LD_SIZE;
    // Rounded down, then compared with 1.5 and 2.5 times the side. If the side were 320, the
    // limits would be 480 and 800: 479.9 gives LOW, 480 gives SIMPLE and 800 gives HIGH. The
    // shorter edge counts, so turning the device doesn't change the result.
    const auto shortSide = static_cast<long long>(std::floor(std::min(screenWidth, screenHeight)));
    int version = ResourceVersion::HIGH;
    if (shortSide < side + side / 2)
        version = ResourceVersion::LOW;
    else if (shortSide < 2 * side + side / 2)
        version = ResourceVersion::SIMPLE;
    return {version, 40};
}

// Goes by currentPage and not by which page exists, so the result is null while that page is still
// to be built.
std::shared_ptr<IUIUpdater> ZestrelGame::UIUpdater()
{
    if (Slots().currentPage == MENU_PAGE)
        return Slots().menu;
    return Slots().gamePlay;
}

// ---- Construction ----

ZestrelGame::ZestrelGame() = default;

// A later root may already have put itself in sInstance, so a root clears the pointer only if it
// is its own.
ZestrelGame::~ZestrelGame()
{
    if (sInstance == this)
        sInstance = nullptr;
}

// Construct calls shared_from_this, which needs an owning shared_ptr to exist; that is why it
// can't be part of the constructor.
std::shared_ptr<ZestrelGame> ZestrelGame::Create()
{
    std::shared_ptr<ZestrelGame> root(new ZestrelGame());
    root->Construct();
    return root;
}

void ZestrelGame::Construct()
{
    sInstance = this;
    if (IsMobile()) {
        try {
            const auto& descriptor = engine::ApplicationDescriptor::current();
            CrashReporting::SetupCrashReporting(descriptor.id(), descriptor.version(), Slots().lifecycle);
        } catch (const std::exception& error) {
            engine::Log::error(std::string("crash reporting not set up: ") + error.what());
        }
    }
    {
        // Warm-up: the allocator meets its first burst of small records before a page needs it.
        std::vector<std::shared_ptr<engine::Rectangle>> warmUp;
        warmUp.reserve(50000);
        for (int i = 0; i < 50000; ++i)
            warmUp.push_back(std::make_shared<engine::Rectangle>());
        for (auto& slot : warmUp)
            slot.reset();
    }
    MemoryHint();
    // Weak, since a shared pointer held by the root's own listener would keep the root alive.
    std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
    mAddedListener = addEventListener("addedToStage", [self](engine::Event&) {
        if (auto root = self.lock())
            root->OnAddedToStage();
    });
    QuillonTransitions::RegisterAll();
}

void ZestrelGame::MemoryHint()
{
    // Memory is released as it goes; in debug builds the hint reports what is in use.
    if constexpr (!CommonConstants::DEBUG)
        return;
    // statm gives sizes in pages, counted here as 4 Kb: 25000 resident pages print as 100000 Kb.
    // Where the file doesn't exist the counts stay 0. Both log lines print this one reading.
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    const long kilobytes = resident * 4;
    engine::Log::debug("[GC] Before = " + std::to_string(kilobytes) + " Kb");
    engine::Log::debug("[GC] After = " + std::to_string(kilobytes) + " Kb");
}

// Runs once, as it removes its own listener first. The order matters: the parameters must exist
// before the definition is chosen, and Resources takes its version and scale from that definition.
// Most resource groups are then built on this one Resources object, and loading starts when the
// slots are in place.
void ZestrelGame::OnAddedToStage()
{
    removeEventListener("addedToStage", mAddedListener);
    Services& slots = Slots();
    slots.commonParameters = std::make_shared<CommonParameters>();
    slots.menuParameters = std::make_shared<MenuParameters>();
    slots.gamePlayParameters = std::make_shared<GamePlayParameters>();
    SetupDefinitionParameters();
    slots.platformConfigController = std::make_shared<PlatformConfigController>();
    const auto& resourcesParameters = slots.commonParameters->ResourcesParametersInstance();
    const bool mipMaps = slots.platformConfigController->GetCurrentConfig()->UseMipMaps();
    slots.resources = std::make_shared<Resources>(resourcesParameters->GetResourceVersion(),
        resourcesParameters->ResourceScaleFactor(), mipMaps);
    slots.constantsResources = std::make_shared<ConstantsResources>(slots.resources);
    slots.menuResources = std::make_shared<MenuResources>(slots.resources);
    slots.gamePlayResources = std::make_shared<GamePlayResources>(slots.resources);
    slots.sharedResources = std::make_shared<SharedResources>(slots.resources);
    slots.popupsResources = std::make_shared<PopupsResources>(slots.resources);
    slots.mapUIResources = std::make_shared<MapUIResources>(slots.resources);
    slots.popupAssetsResources = std::make_shared<PopupAssetsResources>(slots.resources);
    slots.charactersResources = std::make_shared<CharactersResources>(slots.resources);
    slots.mapImagesResources = std::make_shared<MapImagesResources>(resourcesParameters->ResourceScaleFactor(), mipMaps);
    slots.whenContextExistCaller = std::make_shared<WhenContextExistCaller>();
    if (slots.rootClock)
        slots.rootClock->add(slots.whenContextExistCaller);
    slots.allAnimationsData = std::make_shared<AllAnimationsData>();
    InstallServiceHooks();
    LoadConstants();
}

// Lets other code reach textures and the user's locale through callbacks. The lambdas capture
// nothing and look things up when called, so they give null or an empty string while the resources
// or the user aren't there.
void ZestrelGame::InstallServiceHooks()
{
    ServiceHooks::Hooks& hooks = ServiceHooks::Get();
    hooks.mainResourceTexture = [](const std::string& name) -> std::shared_ptr<engine::Texture> {
        const auto resources = ResourcesInstance();
        return resources ? resources->ResManager()->GetTexture(name) : nullptr;
    };
    hooks.userLocale = []() -> std::string {
        const auto& model = GameDates::getInstance();
        return model->user && model->user->locale ? *model->user->locale : std::string();
    };
}

void ZestrelGame::SetupDefinitionParameters()
{
    const Services& slots = Slots();
    double width = slots.screenWidth;
    double height = slots.screenHeight;
    // If one edge is missing both are taken from the view port, so width and height come from the
    // same source.
    if ((width <= 0 || height <= 0) && stage()) {
        width = stage()->viewPort().width;
        height = stage()->viewPort().height;
    }
    const Definition definition = DefinitionFor(IsMobile(), width, height, NativeContentScaleFactor());
    slots.commonParameters->ResourcesParametersInstance()->SetResourceVersion(definition.version);
    slots.commonParameters->LevelCellSize(definition.cellSize);
}

void ZestrelGame::LoadConstants()
{
    ConstantsResourcesInstance()->EnqueueResources();
    std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
    ResourcesInstance()->Load([self](double ratio) {
        // The callback reports progress as a ratio, and the work starts at 1. mConstantsRead keeps
        // a second report of 1 from running the start again.
        auto root = self.lock();
        if (!root || ratio < 1 || root->mConstantsRead)
            return;
        root->mConstantsRead = true;
        root->OnConstantsLoaded();
    });
}

// Reads the shared tables, then fetches the loading screen's resources and calls Init through the
// callback. A missing table is logged as a warning and doesn't stop the start.
void ZestrelGame::OnConstantsLoaded()
{
    CommonParametersInstance()->Init();
    if (const auto table = ConstantsResourcesInstance()->GetItemsTypeXML())
        ItemsTypeConvertor::ReadXMLItemsType(table->document_element());
    else
        engine::Log::warning("ZestrelGame: no item-type table loaded");
    if (const auto animations = ConstantsResourcesInstance()->GetSimpleAnimationsXML())
        AllAnimationsDataInstance()->InitAll(animations->document_element());
    else
        engine::Log::warning("ZestrelGame: no shared animation data loaded");
    std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
    auto init = [self]() {
        if (auto root = self.lock())
            root->Init();
    };
    if (IsMobile())
        MobileLoadingScreen::LoadResources(init);
    else
        WebLoadingScreen::LoadResources(init);
}

// Builds the services, then the display layers and the clocks, and starts loading the level files.
// mInitialised makes a repeated callback return at once.
void ZestrelGame::Init()
{
    if (mInitialised)
        return;
    mInitialised = true;
    Services& slots = Slots();
    UtilFunctions::WriteLog("new session ---------------------------------------------------");
    mFpsMeter = std::make_shared<FpsMeter>();
    if (slots.rootClock)
        slots.rootClock->add(mFpsMeter);
    std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
    if (slots.lifecycle) {
        mBackKeyListener = slots.lifecycle->addEventListener(engine::BackKeyEvent::BACK_KEY, [self](engine::Event& event) {
            auto root = self.lock();
            if (!root)
                return;
            static_cast<engine::BackKeyEvent&>(event).preventDefault();
            // In the web variant the key is the page's Back: it never closes the game unasked.
            if (!IsMobile()) {
                if (GamePlayInstance())
                    root->OnHistoryBack();
                return;
            }
            // An open console's test screen takes the key first.
            if constexpr (CommonConstants::CONSOLE_VISIBLE) {
                if (root->mConsoleStarter && root->mConsoleStarter->OpenConsole()
                    && root->mConsoleStarter->OpenConsole()->OnBackKey())
                    return;
            }
            root->OnBackButtonPressed();
        });
    }
    // A local game server is trusted through its own CA. A game server named by the setting
    // or by the page is probed for reachability itself: the built-in probe may not be there.
    if (const char* authority = std::getenv("ZESTREL_SERVER_CA"); authority && *authority)
        engine::HttpClient::shared()->setCertificateAuthorities(authority);
    slots.netStatusMonitor = std::make_shared<NetStatusMonitor>(StartParams::RestUrl() != StartParams::BuiltInRestUrl()
            ? StartParams::RestUrl() + "crossdomain.xml" : std::string(CommonConstants::REACHABILITY_PROBE_URL));
    // A receipt kept from an outage is credited as soon as this monitor sees the server again.
    PurchaseManager::getInstance().WatchConnection();
    if (IsMobile()) {
        slots.networkActivity = std::make_shared<NetworkActivityMobile>();
        slots.facebook = FacebookMobile::Create();
        slots.kontagent = std::make_shared<KontagentMobile>(false);
        slots.mobileBilling = std::make_shared<MobilePurchase>();
        slots.adxInstrumentation = std::make_shared<AdxAndroid>();
        // Sent now and again on ACTIVATE. It asks for the service when called, so after Shutdown
        // it finds null and sends nothing.
        const auto reportAppOpen = [] {
            if (const auto adx = AdxInstrumentationInstance())
                adx->reportAppOpen(std::string(CommonConstants::ADX_IOS_URL_SCHEME),
                    std::string(CommonConstants::ADX_ANDROID_CLIENT_ID), std::string(CommonConstants::ADX_APPLE_ID));
        };
        reportAppOpen();
        if (slots.lifecycle)
            mActivateListener = slots.lifecycle->addEventListener(engine::Lifecycle::ACTIVATE, [reportAppOpen](engine::Event&) {
                reportAppOpen();
            });
        if (slots.facebook->isLoggedIn())
            slots.facebook->init(slots.commonParameters->UserId(), std::string(CommonConstants::PLACEHOLDER_TOKEN));
        FlurryAnalytics flurry(slots.rootClock);
        (void)flurry;
    } else {
        slots.networkActivity = std::make_shared<NetworkActivityWeb>();
        slots.facebook = FacebookWeb::Create();
        slots.kontagent = std::make_shared<KontagentWeb>();
        slots.mobileBilling = std::make_shared<MobilePurchase>();
        DesktopPageMetrics::Install();
#ifndef __EMSCRIPTEN__
        // Only the desktop window plays the page's store and social network itself: the
        // browser's page has its own, and its download is smaller without these.
        DesktopPageStore::Install();
        DesktopPageSocial::Install();
#endif
        // The browser's Back during a level opens the quit confirmation, as a device's back
        // key does; elsewhere the page goes back.
        if (const auto page = engine::PageBridge::instance()) {
            std::weak_ptr<ZestrelGame> weakRoot = std::static_pointer_cast<ZestrelGame>(shared_from_this());
            // The answer tells the page whether the game took the Back: true means it did, false
            // leaves the Back to the page.
            page->addCallback(HISTORY_BACK_CALLBACK, [weakRoot](const nlohmann::json&) {
                const auto root = weakRoot.lock();
                if (!root)
                    return nlohmann::json(false);
                if (!GamePlayInstance()) {
                    if (!LevelBeingEntered())
                        return nlohmann::json(false);
                    // Kept for the level: asked once it shows, not swallowed by its fade and load.
                    sBackForLevelOnItsWay = true;
                    DropKeptBackUnlessALevelFollows();
                    return nlohmann::json(true);
                }
                root->OnHistoryBack();
                return nlohmann::json(true);
            });
        }
        // A tab brought back to the front shows what the server holds before the player acts on
        // it: another tab of his may have bought or spent meanwhile.
        if (slots.lifecycle)
            mActivateListener = slots.lifecycle->addEventListener(engine::Lifecycle::ACTIVATE, [](engine::Event&) {
                GameDates::getInstance()->refreshBalances();
            });
        slots.facebook->init(slots.commonParameters->UserId(), std::string(CommonConstants::PLACEHOLDER_TOKEN));
    }
    GameDates::getInstance()->checkFirstTimeEnter();
    slots.ruler = Ruler::Create();
    slots.gameFlow = std::make_shared<GameFlow>();
    mTopMostFade = std::make_shared<TopMostFade>(slots.rootClock);
    mNetworkStatus = std::make_shared<NetworkStatus>();

    // Children added later are drawn above earlier ones: game, popups, hints, the network
    // displays, the fade, then the console and ruler where enabled. Another order could put a
    // popup under the page.
    mGameRootSprite = std::make_shared<engine::DisplayObjectContainer>();
    mPopupsRootSprite = std::make_shared<engine::DisplayObjectContainer>();
    mHintsRootSprite = std::make_shared<engine::DisplayObjectContainer>();
    addChild(mGameRootSprite);
    addChild(mPopupsRootSprite);
    addChild(mHintsRootSprite);
    addChild(mNetworkStatus->Container());
    addChild(slots.networkActivity);
    mTopMostFade->AddToParent(std::static_pointer_cast<engine::DisplayObjectContainer>(shared_from_this()));
    // Starts fully opaque, so the layers below stay covered until a page is ready and the fade is
    // lifted.
    mTopMostFade->Quad()->setAlpha(1);
    mTopMostFade->Quad()->setVisible(true);
    if constexpr (CommonConstants::CONSOLE_VISIBLE) {
        mConsoleStarter = ConsoleStarter::Create(slots.rootClock);
        addChild(mConsoleStarter);
    }
    if (CommonConstants::RULER_VISIBLE)
        addChild(slots.ruler);

    // Separate clocks let a page's animations be stopped and purged alone. The popup and button
    // clocks join the root clock now; the menu and level clocks join it when their page is shown.
    slots.menuJuggler = std::make_shared<engine::Clock>();
    slots.gamePlayJuggler = std::make_shared<engine::Clock>();
    slots.popupsJuggler = std::make_shared<engine::Clock>();
    slots.buttonsJuggler = std::make_shared<engine::Clock>();
    RegisterGamePopupClasses();
    slots.popupsManager = std::make_shared<PopupsManager>();
    slots.popupsManager->AddToParent(mPopupsRootSprite);
    slots.hintManager = std::make_shared<HintManager>();
    slots.hintManager->AddToParent(mHintsRootSprite);
    // SetMusicEnabled and SetSFXEnabled can be called before this point; the members carry those
    // choices into the new manager.
    slots.soundsManager = std::make_shared<SoundsManager>(mSFXEnabled, mMusicEnabled);
    if (slots.rootClock) {
        slots.rootClock->add(slots.popupsJuggler);
        slots.rootClock->add(slots.buttonsJuggler);
        slots.rootClock->add(slots.soundsManager);
    }
    slots.resources->LevelsXMLResourcesInstance()->LoadLevels([self]() {
        auto root = self.lock();
        if (!root)
            return;
        root->mLoader = Loader::Create();
        std::weak_ptr<ZestrelGame> weakRoot = root;
        root->mLoader->CallbackOnComplete([weakRoot]() {
            if (auto alive = weakRoot.lock())
                alive->OnLoadComplete();
        });
        root->StartFirstLoading();
    });
    if (IsMobile())
        CheckForceUpdate();
    // The lives refill on the root clock from the start, whichever page shows.
    GameDates::getInstance()->LifeTimerInstance();
}

// Chooses the first page and queues what it needs. currentPage has to be set before StartLoad,
// since OnLoadComplete reads it to decide what to show.
void ZestrelGame::StartFirstLoading()
{
    Services& slots = Slots();
    if (IsLevelDesigner()) {
        // The host hands over one level; it plays as the first.
        if (slots.gamePlayParameters->CurrentLevelNum() == 0)
            slots.gamePlayParameters->CurrentLevelNum(1);
        slots.currentPage = GAMEPLAY_PAGE;
        mLoader->EnqueueSharedResources();
        mLoader->EnqueueMenuResources();
        mLoader->EnqueueGamePlayResources();
        mLoader->StartLoad(0);
        return;
    }
    // A new web player goes straight into a level, so the menu's resources aren't queued for him;
    // a new mobile player still starts at the menu.
    slots.currentPage = (!IsMobile() && IsNewUserFirstPlay()) ? GAMEPLAY_PAGE : MENU_PAGE;
    mLoader->EnqueueSharedResources();
    if (slots.currentPage == MENU_PAGE)
        mLoader->EnqueueMenuResources();
    else
        mLoader->EnqueueGamePlayResources();
    mLoader->StartLoad(0);
}

// ---- Start-up joins ----

void ZestrelGame::SharedResourcesLoaded()
{
    // One half of a join with DataLoaded. The two can finish in either order, and PreInitPopups
    // does its work at the call that finds both flags set.
    mSharedAssetsLoaded = true;
    PreInitPopups();
    ShowForceUpdateIfNeeded();
}

void ZestrelGame::DataLoaded()
{
    mSocialDataLoaded = true;
    PreInitPopups();
}

// Prepares what needs both the shared assets and the social data. The flags stay set, so a later
// call from either side runs it again; mPreInitCount counts those runs.
void ZestrelGame::PreInitPopups()
{
    if (!mSharedAssetsLoaded || !mSocialDataLoaded)
        return;
    ++mPreInitCount;
    SocialFriendsChanged();
    LevelTakenPopup::initPool(254);
    if (IsMobile()) {
        // Touches are held off while the popups are built unseen.
        setTouchable(false);
        std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
        // Arguments pair with the popups by position: the request type goes to the invite popup,
        // the level number to the level-enter popup. Touch comes back in the callback.
        PopupsManagerInstance()->FullInitPopups({PopupId::INVITE_POPUP, PopupId::LEVEL_ENTER_POPUP},
            {PopupArgs{{"type", std::string(CommonConstants::INVITE_TYPE_REQUEST_INVITE)}},
                PopupArgs{{"level_number", MenuParameters::login_with_fb_level}}},
            [self]() {
                if (auto root = self.lock())
                    root->setTouchable(true);
            });
    }
    // The map page is built before it is shown, and OnLoadComplete reuses this Menu. It is left
    // out for a player who goes straight into a level, and while Facebook is being connected from
    // the game.
    if (!IsNewUserFirstPlay() && !CommonParametersInstance()->ConnectingToFaceBookFromGame()) {
        if (!Slots().menu)
            Slots().menu = std::make_shared<Menu>();
        Slots().menu->GetMapPage();
    }
}

void ZestrelGame::SocialFriendsChanged()
{
    if (!mSharedAssetsLoaded || !mSocialDataLoaded)
        return;
    if (const auto picker = std::dynamic_pointer_cast<InvitePopup>(PopupsManagerInstance()->GetPopupInstance(PopupId::INVITE_POPUP)))
        picker->Reset();
    if (const auto ui = UIUpdater())
        ui->UpdateButtons();
}

// ---- Forced update ----

void ZestrelGame::CheckForceUpdate()
{
    const auto monitor = NetStatusMonitorInstance();
    if (!monitor || !monitor->isConnected())
        return;
    engine::HttpRequest request;
    request.url = StartParams::RestUrl() + "v0.3/promo";
    request.contentType = "application/json";
    request.addHeader("platform", PlatformUtility::platform());
    std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
    engine::HttpClient::shared()->send(std::move(request), [self](const engine::HttpResponse& response) {
        auto root = self.lock();
        if (!root || !response.ok())
            return;
        // Parsed without exceptions: a body that isn't JSON comes back discarded and is ignored,
        // like a failed response.
        const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
        if (!answer.is_discarded())
            root->OnPromoAnswer(answer);
    });
}

void ZestrelGame::OnPromoAnswer(const nlohmann::json& answer)
{
    std::string installed;
    try {
        installed = engine::ApplicationDescriptor::current().version();
    } catch (const std::exception&) {
        return;
    }
    if (ForceUpdateCheck::AnswerForcesUpdate(answer, PlatformUtility::platform(), installed)) {
        MenuParameters::force_update = true;
        ShowForceUpdateIfNeeded();
    }
}

void ZestrelGame::ShowForceUpdateIfNeeded()
{
    // The server's answer and the shared assets arrive in either order, so the flag waits for the
    // assets. Clearing it before the popup shows keeps a second call from opening it again.
    if (!mSharedAssetsLoaded || !MenuParameters::force_update)
        return;
    MenuParameters::force_update = false;
    if (const auto popups = PopupsManagerInstance())
        popups->ShowPopup(PopupId::FORCE_UPDATE_POPUP);
}

// ---- Switches and hooks ----

void ZestrelGame::SetMusicEnabled(bool enabled)
{
    if (const auto sounds = SoundsManagerInstance()) {
        sounds->MusicEnabled(enabled);
        sounds->UpdateMusicPlaying();
    }
    mMusicEnabled = enabled;
}

void ZestrelGame::SetSFXEnabled(bool enabled)
{
    if (const auto sounds = SoundsManagerInstance()) {
        sounds->SFXEnabled(enabled);
        sounds->UpdateSFXPlaying();
    }
    mSFXEnabled = enabled;
}

void ZestrelGame::OnMobileLoadingScreenShowedCall()
{
    if (mOnMobileLoadingScreenShowedCallback)
        mOnMobileLoadingScreenShowedCallback();
}

// Follows up a like proposal once: the flag is cleared before the status is asked, so a second
// call made while the answer is on its way does nothing. The popup shows for a player who likes
// the page and has no like bonus yet.
void ZestrelGame::CallbackLikePopup()
{
    if (!MenuParameters::facebook_like_proposal_was_shown)
        return;
    MenuParameters::facebook_like_proposal_was_shown = false;
    FacebookWeb::checkLikeStatus([](bool likes) {
        const auto& model = GameDates::getInstance();
        if (!likes || !model->user || model->user->received_like_bonus != 0)
            return;
        if (const auto popups = PopupsManagerInstance())
            popups->ShowPopup(PopupId::GOLD_BONUS_POPUP,
                PopupArgs{{"message", UtilFunctions::GetTranslatedString("GoldBonusPopup/likeMessage",
                                          {std::to_string(MenuConstants::RANK_GOLD)})}});
    });
}

void ZestrelGame::CallLevelDesignerReturnFunc(std::shared_ptr<ExitLevelParams> record)
{
    // Held here: deleting the page releases the handler that owns the record.
    if (ZestrelGame* root = Instance())
        root->DeleteGamePlay();
    if (sLevelDesignerReturnFunc)
        sLevelDesignerReturnFunc(record);
}

// Goes round twice: the parts resize first, and the normalising step starts when the last has done
// so. Parts are tested for null, as a resize can come before Init or between pages.
void ZestrelGame::OnResize()
{
    const Services& slots = Slots();
    if (mLoader)
        mLoader->OnResize();
    if (slots.menu)
        slots.menu->OnResize();
    if (slots.gamePlay)
        slots.gamePlay->OnResize();
    if (slots.popupsManager)
        slots.popupsManager->OnResize();
    if (slots.hintManager)
        slots.hintManager->OnResize();
    if (slots.networkActivity)
        slots.networkActivity->OnResize();
    if (mNetworkStatus)
        mNetworkStatus->alignToCorner();
    if (mLoader)
        mLoader->OnNormalizeCoords();
    if (slots.menu)
        slots.menu->OnNormalizeCoords();
    if (slots.gamePlay)
        slots.gamePlay->OnNormalizeCoords();
    if (slots.popupsManager)
        slots.popupsManager->OnNormalizeCoords();
    if (slots.hintManager)
        slots.hintManager->OnNormalizeCoords();
}

// ---- Pages ----

void ZestrelGame::StopSounds()
{
    if (const auto sounds = SoundsManagerInstance()) {
        sounds->StopAllBackGroundMusic(1);
        sounds->StopAllSFXs();
    }
}

// Stores the number first, because BuildLevelModel reads it later, after the fade. With a level
// page current its resources are loaded already, so a replay is enough; otherwise the full switch
// loads them.
void ZestrelGame::OnLevelEnter(int level)
{
    GamePlayParametersInstance()->CurrentLevelNum(level);
    if (Slots().currentPage == GAMEPLAY_PAGE)
        OnGameReplay();
    else
        SwitchToGamePlay();
}

namespace {

// Stops the page's clock and the clocks its buttons and popups shared, and releases the page.
template <typename Page>
void DeletePage(std::shared_ptr<Page>& page, const std::shared_ptr<engine::Clock>& pageJuggler)
{
    ZestrelGame::Services& slots = ZestrelGame::Slots();
    // The page's own clock leaves the root clock until a page is shown on it again; the shared
    // button and popup clocks are emptied but go on running for the next page.
    if (slots.rootClock && pageJuggler)
        slots.rootClock->remove(pageJuggler);
    for (const auto& juggler : {pageJuggler, slots.buttonsJuggler, slots.popupsJuggler})
        if (juggler)
            juggler->purge();
    if (page) {
        page->RemoveFromParent();
        page->Delete();
        page.reset();
    }
}

} // namespace

void ZestrelGame::DeleteMenu()
{
    DeletePage(Slots().menu, Slots().menuJuggler);
}

void ZestrelGame::DeleteGamePlay()
{
    DeletePage(Slots().gamePlay, Slots().gamePlayJuggler);
}

// Runs step once the screen is covered, so the player doesn't see a page being torn down. Back is
// switched off here, and step has to see that it is switched on again, or the key stays dead.
void ZestrelGame::AfterFadeIn(std::function<void(ZestrelGame&)> step)
{
    CommonParameters::CanUseBackButton(false);
    std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
    mTopMostFade->FadeIn([self, step = std::move(step)]() {
        auto root = self.lock();
        if (!root)
            return;
        root->StopSounds();
        step(*root);
    });
}

// Changes from the menu to a level. sLevelOnItsWay is set before the fade, so a browser's Back
// pressed from here on is kept; CreateGamePlayPage clears it.
void ZestrelGame::SwitchToGamePlay()
{
    sLevelOnItsWay = true;
    AfterFadeIn([](ZestrelGame& root) {
        Slots().currentPage = GAMEPLAY_PAGE;
        // The menu goes before its resources do, as its display objects may still use them, and
        // both go before the level's are queued.
        root.DeleteMenu();
        root.mLoader->RemoveMenuResources();
        root.MemoryHint();
        root.mLoader->EnqueueGamePlayResources();
        root.mLoader->StartLoad();
        CommonParameters::CanUseBackButton(true);
    });
}

// The mirror of SwitchToGamePlay. A Back kept for a level has no meaning once the menu is on its
// way, so both flags are cleared at once and not after the fade.
void ZestrelGame::SwitchToMenu()
{
    sLevelOnItsWay = false;
    sBackForLevelOnItsWay = false;
    AfterFadeIn([](ZestrelGame& root) {
        Slots().currentPage = MENU_PAGE;
        root.DeleteGamePlay();
        root.mLoader->RemoveGamePlayResources();
        root.MemoryHint();
        root.mLoader->EnqueueMenuResources();
        root.mLoader->StartLoad();
        CommonParameters::CanUseBackButton(true);
    });
}

void ZestrelGame::OnGameReplay()
{
    AfterFadeIn([](ZestrelGame& root) {
        root.DeleteGamePlay();
        root.BuildLevelModel();
        root.MemoryHint();
        root.CreateGamePlayPage();
        // DeletePage took the level clock off the root clock; without this the new page's
        // animations would stand still.
        if (const auto clock = RootClock())
            clock->add(GamePlayJuggler());
        // Unlike in the page switches, Back waits here until the fade has gone.
        root.mTopMostFade->FadeOut([]() { CommonParameters::CanUseBackButton(true); });
    });
}

// Builds the level page if there is none and puts it on the game layer. Its callers run
// BuildLevelModel first, so the level's data is in the slots when the page is made.
void ZestrelGame::CreateGamePlayPage()
{
    Services& slots = Slots();
    if (!slots.gamePlay) {
        slots.gamePlay = std::make_shared<GamePlay::GamePlay>();
        std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
        slots.gamePlay->CallBackOnMenuEnter([self]() {
            if (auto root = self.lock())
                root->SwitchToMenu();
        });
        // The level has arrived. A Back kept until now moves to mHeldBack, and SetGameTouchable
        // passes it on when the game can be touched; the flag stays set so that the asking waits
        // for the level to show.
        sLevelOnItsWay = false;
        if (sBackForLevelOnItsWay)
            mHeldBack = slots.gamePlay;
    }
    slots.gamePlay->AddToParent(mGameRootSprite);
    // The level-end caption is built now, while the level loads, not inside the frame in
    // which the level ends.
    if (slots.popupsManager)
        slots.popupsManager->GetPopupInstance(PopupId::LEVEL_END_NOTIFICATION_POPUP);
}

// Turns the current level number into a LevelData and passes it to the game-play parameters.
// Location 0 reads the main levels, another location the bonus levels under the same number.
void ZestrelGame::BuildLevelModel()
{
    Services& slots = Slots();
    const int level = slots.gamePlayParameters->CurrentLevelNum();
    const auto& levels = slots.resources->LevelsXMLResourcesInstance();
    const pugi::xml_node file =
        MenuParameters::current_location_index == 0 ? levels->GetLevelXML(level) : levels->GetBonusLevelXML(level);
    if (slots.currentLevelData)
        slots.currentLevelData->Delete();
    slots.currentLevelData = std::make_shared<Common::LevelData::LevelData>();
    slots.currentLevelData->InitFromXML(file, level);
    slots.gamePlayParameters->InitFromLevelData(*slots.currentLevelData);
}

// Ends a load, the first one or a page switch's, and shows the page that currentPage names. The
// other page's clock is purged and the shown page's clock joins the root clock.
void ZestrelGame::OnLoadComplete()
{
    Services& slots = Slots();
    const bool firstLoading = !mFirstLoadingHasOccurred;
    if (!mFirstLoadingHasOccurred) {
        mFirstLoadingHasOccurred = true;
        slots.resources->SoundsResourcesInstance()->StartLoad();
        // With nothing to load no loading screen showed; the splash must not outstay the start.
        OnMobileLoadingScreenShowedCall();
    }
    mNetworkStatus->Init();
    if (!IsMobile() && IsNewUserFirstPlay()) {
        EnterDirectToGamePlayForFirstTime();
        MemoryHint();
        return;
    }
    if (slots.currentPage == MENU_PAGE) {
        slots.popupsJuggler->purge();
        slots.buttonsJuggler->purge();
        slots.gamePlayJuggler->purge();
        if (slots.rootClock)
            slots.rootClock->add(slots.menuJuggler);
        if (!slots.menu)
            slots.menu = std::make_shared<Menu>();
        slots.menu->AddToParent(mGameRootSprite);
        mTopMostFade->FadeOut();
        if (firstLoading) {
            // The map in full view: its pictures in, its loading screen gone and the fade lifted.
            std::weak_ptr<ZestrelGame> self = std::static_pointer_cast<ZestrelGame>(shared_from_this());
            // Given as a condition because the map's pictures and the fade go on after the page is
            // added. The root is held weakly, so a mark still waiting doesn't keep it alive.
            engine::StartMarks::markWhen(MAP_MARK, [self]() {
                const auto root = self.lock();
                return root && Slots().menu && Slots().currentPage == MENU_PAGE && !MapLoader::MapIsLoading()
                    && !root->mTopMostFade->IsFading();
            });
        }
    } else if (slots.currentPage == GAMEPLAY_PAGE) {
        slots.popupsJuggler->purge();
        slots.buttonsJuggler->purge();
        slots.menuJuggler->purge();
        if (slots.rootClock)
            slots.rootClock->add(slots.gamePlayJuggler);
        BuildLevelModel();
        CreateGamePlayPage();
        mTopMostFade->FadeOut();
    }
    MemoryHint();
}

// Enters level 1 and notes the player's next level in last_opened_level: a user at level 0 gives
// 1, and so does a missing user.
void ZestrelGame::EnterDirectToGamePlayForFirstTime()
{
    const auto& model = GameDates::getInstance();
    MenuParameters::last_opened_level = (model->user ? static_cast<int>(model->user->level) : 0) + 1;
    GameFlowInstance()->EnterLevel(1);
}

bool ZestrelGame::IsNewUserFirstSession() const
{
    if (!IsMobile())
        return StartParams::IsNewUser();
    // The model's first-time flag holds only while the player has passed no level.
    const auto& model = GameDates::getInstance();
    return model->FirstTimeEnter && model->user && model->user->level == 0;
}

// Turns false once the player has entered a level, even in the same session, so the direct entry
// isn't repeated. Missing parameters count as not entered yet.
bool ZestrelGame::IsNewUserFirstPlay() const
{
    const auto parameters = CommonParametersInstance();
    return IsNewUserFirstSession() && !(parameters && parameters->UserEnteredAtLeastOnceInGamePlay());
}

// ---- Touch lock and back key ----

void ZestrelGame::SetGameTouchable(bool touchable, TouchableRequests::RequesterId requester)
{
    // The layer follows GameCanBeTouchable and not this call's argument, so one requester's true
    // need not unlock a game another still holds.
    mTouchableRequests.Change(touchable, requester);
    if (mGameRootSprite)
        mGameRootSprite->setTouchable(GameCanBeTouchable());
    // An expired pointer means no Back is held, or that its level has gone. A held one is taken
    // out of mHeldBack as it is handed on, so it is passed on once.
    if (!GameCanBeTouchable() || mHeldBack.expired())
        return;
    // On the next frame: the step that just went idle is still in its own callback.
    AskHeldBackNextFrame(std::exchange(mHeldBack, {}));
}

// A Back that finds the game locked, in a level and with no popup up is stored for that level,
// where a device's back key would be dropped. Otherwise it goes on at once.
void ZestrelGame::OnHistoryBack()
{
    // Past a popup a Back never reaches; a level busy for a moment keeps it until it is done.
    const auto popups = PopupsManagerInstance();
    if (!GameCanBeTouchable() && GamePlayInstance() && popups && popups->CurrentlyVisiblePopupsCount() == 0) {
        mHeldBack = GamePlayInstance();
        return;
    }
    OnBackButtonPressed();
}

// Acts on a Back by where the player is: a level asks its exit handler, the main page asks to
// quit, another menu page returns to the main page. While the map loads, the network is busy, Back
// is switched off, the graphics context is gone or touch is locked, the press is dropped.
void ZestrelGame::OnBackButtonPressed()
{
    if (MapLoader::MapIsLoading() || MenuParameters::network_activity || !CommonParameters::CanUseBackButton()
        || !engine::Gpu::instance().hasContext() || !GameCanBeTouchable())
        return;
    Services& slots = Slots();
    if (slots.gamePlay) {
        if (slots.gamePlay->CanUseBackSystemButton())
            if (const auto handler = GamePlay::LevelExitHandlerInstance())
                handler->OnQuitPressed();
        return;
    }
    if (slots.menu) {
        if (slots.menu->GetMainPage()->main_visible()) {
            slots.popupsManager->ShowPopup(PopupId::QUIT_GAME_CONFIRMATION_POPUP);
            return;
        }
        slots.popupsManager->HideAllPopups();
        slots.menu->GetMapPage()->RemoveFromParent();
        slots.menuParameters->CurrentMenuPage(MenuPage::MAIN);
        slots.menu->GetMainPage()->AddToParent(slots.menu->mSprite);
    }
}
