#pragma once

#include "TouchableRequests.h"
#include "engine/display/DisplayObjectContainer.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class Clock;
class Lifecycle;
}
namespace Common::LevelData {
class LevelData;
}

class CommonParameters;
class ConsoleStarter;
class MenuParameters;
class GamePlayParameters;
class PlatformConfigController;
class Resources;
class ConstantsResources;
class MenuResources;
class GamePlayResources;
class SharedResources;
class PopupsResources;
class PopupAssetsResources;
class CharactersResources;
class MapImagesResources;
class MapUIResources;
class WhenContextExistCaller;
class AllAnimationsData;
class NetStatusMonitor;
class NetworkActivity;
class IFacebook;
class AbstractKontagent;
class MobilePurchase;
class IAdx;
class Ruler;
class GameFlow;
class PopupsManager;
class HintManager;
class SoundsManager;
class Menu;
namespace GamePlay {
class GamePlay;
}
class IUIUpdater;
class ExitLevelParams;
class Loader;
class TopMostFade;
class FpsMeter;
class NetworkStatus;

// The root object and service locator. Every long-lived service is reached through a
// static getter; a getter called before its service exists returns null.
class ZestrelGame : public engine::DisplayObjectContainer {
public:
    // The page asks this when its history goes back; true when the game took the step.
    static constexpr const char* HISTORY_BACK_CALLBACK = "historyBack";
    static constexpr int UNKNOWN_PAGE = 0;
    static constexpr int MENU_PAGE = 1;
    static constexpr int GAMEPLAY_PAGE = 2;
    // The page's mark of the first frame that shows the map after the start.
    static constexpr const char* MAP_MARK = "zestrel-map";

    // The service slots behind the getters. The start-up chain fills them as it creates
    // each service; tests fill the few slots the code under test reaches for.
    struct Services {
        std::shared_ptr<CommonParameters> commonParameters;
        std::shared_ptr<MenuParameters> menuParameters;
        std::shared_ptr<GamePlayParameters> gamePlayParameters;
        std::shared_ptr<PlatformConfigController> platformConfigController;
        std::shared_ptr<Resources> resources;
        std::shared_ptr<ConstantsResources> constantsResources;
        std::shared_ptr<MenuResources> menuResources;
        std::shared_ptr<GamePlayResources> gamePlayResources;
        std::shared_ptr<SharedResources> sharedResources;
        std::shared_ptr<PopupsResources> popupsResources;
        std::shared_ptr<PopupAssetsResources> popupAssetsResources;
        std::shared_ptr<CharactersResources> charactersResources;
        std::shared_ptr<MapImagesResources> mapImagesResources;
        std::shared_ptr<MapUIResources> mapUIResources;
        std::shared_ptr<WhenContextExistCaller> whenContextExistCaller;
        std::shared_ptr<AllAnimationsData> allAnimationsData;
        std::shared_ptr<NetStatusMonitor> netStatusMonitor;
        std::shared_ptr<NetworkActivity> networkActivity;
        std::shared_ptr<IFacebook> facebook;
        std::shared_ptr<AbstractKontagent> kontagent;
        std::shared_ptr<MobilePurchase> mobileBilling;
        std::shared_ptr<IAdx> adxInstrumentation;
        std::shared_ptr<Ruler> ruler;
        std::shared_ptr<GameFlow> gameFlow;
        std::shared_ptr<engine::Clock> menuJuggler;
        std::shared_ptr<engine::Clock> gamePlayJuggler;
        std::shared_ptr<engine::Clock> popupsJuggler;
        std::shared_ptr<engine::Clock> buttonsJuggler;
        std::shared_ptr<PopupsManager> popupsManager;
        std::shared_ptr<HintManager> hintManager;
        std::shared_ptr<SoundsManager> soundsManager;
        std::shared_ptr<Menu> menu;
        std::shared_ptr<GamePlay::GamePlay> gamePlay;
        std::shared_ptr<Common::LevelData::LevelData> currentLevelData;
        int currentPage = UNKNOWN_PAGE;
        // Provided by the program before the root exists.
        std::shared_ptr<engine::Clock> rootClock;
        std::shared_ptr<engine::Lifecycle> lifecycle;
        int screenWidth = 0;
        int screenHeight = 0;
    };
    static Services& Slots();

    // The screen definition (a ResourceVersion) and the board cell size for a screen.
    struct Definition {
        int version = 0;
        double cellSize = 0;
    };
    // Mobile: by the short side of the screen in pixels; web: by the content scale factor.
    static Definition DefinitionFor(bool mobile, double screenWidth, double screenHeight, double nativeContentScale);

    // The single root, or null before it is constructed.
    static ZestrelGame* Instance() { return sInstance; }
    // Makes the root; its start-up continues when it is added to the stage.
    static std::shared_ptr<ZestrelGame> Create();
    ~ZestrelGame() override;

    // The display engine's root clock and lifecycle, and the screen's full size in pixels.
    static std::shared_ptr<engine::Clock> RootClock() { return Slots().rootClock; }
    static void SetRootClock(std::shared_ptr<engine::Clock> clock) { Slots().rootClock = std::move(clock); }
    static void SetLifecycle(std::shared_ptr<engine::Lifecycle> lifecycle) { Slots().lifecycle = std::move(lifecycle); }
    static void SetScreenSize(int width, int height);
    // Empties every slot and forgets the player model's registrations of the run (tests that
    // start the root again).
    static void ResetForTests();
    // The program's way out: deletes the pages and releases every service, newest first,
    // while the engine is still alive, so no service outlives what its destructor calls.
    // Safe to call twice.
    static void Shutdown();

    static std::shared_ptr<CommonParameters> CommonParametersInstance() { return Slots().commonParameters; }
    static std::shared_ptr<MenuParameters> MenuParametersInstance() { return Slots().menuParameters; }
    static std::shared_ptr<GamePlayParameters> GamePlayParametersInstance() { return Slots().gamePlayParameters; }
    static std::shared_ptr<PlatformConfigController> PlatformConfigControllerInstance() { return Slots().platformConfigController; }
    static std::shared_ptr<Resources> ResourcesInstance() { return Slots().resources; }
    static std::shared_ptr<ConstantsResources> ConstantsResourcesInstance() { return Slots().constantsResources; }
    static std::shared_ptr<MenuResources> MenuResourcesInstance() { return Slots().menuResources; }
    static std::shared_ptr<GamePlayResources> GamePlayResourcesInstance() { return Slots().gamePlayResources; }
    static std::shared_ptr<SharedResources> SharedResourcesInstance() { return Slots().sharedResources; }
    static std::shared_ptr<PopupsResources> PopupsResourcesInstance() { return Slots().popupsResources; }
    static std::shared_ptr<PopupAssetsResources> PopupAssetsResourcesInstance() { return Slots().popupAssetsResources; }
    static std::shared_ptr<CharactersResources> CharactersResourcesInstance() { return Slots().charactersResources; }
    static std::shared_ptr<MapImagesResources> MapImagesResourcesInstance() { return Slots().mapImagesResources; }
    static std::shared_ptr<MapUIResources> MapUIResourcesInstance() { return Slots().mapUIResources; }
    static std::shared_ptr<WhenContextExistCaller> WhenContextExistCallerInstance() { return Slots().whenContextExistCaller; }
    static std::shared_ptr<AllAnimationsData> AllAnimationsDataInstance() { return Slots().allAnimationsData; }
    static std::shared_ptr<NetStatusMonitor> NetStatusMonitorInstance() { return Slots().netStatusMonitor; }
    static std::shared_ptr<NetworkActivity> NetworkActivityInstance() { return Slots().networkActivity; }
    static std::shared_ptr<IFacebook> FacebookInstance() { return Slots().facebook; }
    static std::shared_ptr<AbstractKontagent> KontagentInstance() { return Slots().kontagent; }
    static std::shared_ptr<MobilePurchase> MobileBillingInstance() { return Slots().mobileBilling; }
    static std::shared_ptr<IAdx> AdxInstrumentationInstance() { return Slots().adxInstrumentation; }
    static std::shared_ptr<Ruler> RulerInstance() { return Slots().ruler; }
    static std::shared_ptr<GameFlow> GameFlowInstance() { return Slots().gameFlow; }
    static std::shared_ptr<engine::Clock> MenuJuggler() { return Slots().menuJuggler; }
    static std::shared_ptr<engine::Clock> GamePlayJuggler() { return Slots().gamePlayJuggler; }
    static std::shared_ptr<engine::Clock> PopupsJuggler() { return Slots().popupsJuggler; }
    static std::shared_ptr<engine::Clock> ButtonsJugglerInstance() { return Slots().buttonsJuggler; }
    static std::shared_ptr<PopupsManager> PopupsManagerInstance() { return Slots().popupsManager; }
    static std::shared_ptr<HintManager> HintManagerInstance() { return Slots().hintManager; }
    static std::shared_ptr<SoundsManager> SoundsManagerInstance() { return Slots().soundsManager; }
    static std::shared_ptr<Menu> MenuInstance() { return Slots().menu; }
    static std::shared_ptr<GamePlay::GamePlay> GamePlayInstance() { return Slots().gamePlay; }
    static std::shared_ptr<Common::LevelData::LevelData> CurrentLevelDataInstance() { return Slots().currentLevelData; }

    // The active page, or null while it does not exist.
    static std::shared_ptr<IUIUpdater> UIUpdater();
    static bool IsMenuActive() { return Slots().currentPage == MENU_PAGE; }
    static bool IsGamePlayActive() { return Slots().currentPage == GAMEPLAY_PAGE; }

    // Switches set before the engine creates the root (entry class, designer host).
#if defined(__EMSCRIPTEN__)
    // The browser build starts only the web variant and never the designer host, so the
    // compiler may leave out what only the phone or the designer reaches.
    static constexpr bool IsMobile() { return false; }
    static constexpr bool IsLevelDesigner() { return false; }
#else
    static bool IsMobile() { return sIsMobile; }
    static bool IsLevelDesigner() { return sIsLevelDesigner; }
#endif
    static void SetIsMobile(bool value) { sIsMobile = value; }
    static void SetIsLevelDesigner(bool value) { sIsLevelDesigner = value; }
    // The designer host's return function; it receives the exit record of the level.
    using DesignerReturnFunc = std::function<void(const std::shared_ptr<ExitLevelParams>&)>;
    static const DesignerReturnFunc& LevelDesignerReturnFunc() { return sLevelDesignerReturnFunc; }
    static void SetLevelDesignerReturnFunc(DesignerReturnFunc value) { sLevelDesignerReturnFunc = std::move(value); }
    static double NativeContentScaleFactor() { return sNativeContentScaleFactor; }
    static void SetNativeContentScaleFactor(double value) { sNativeContentScaleFactor = value; }
    static bool IsFastPlaying() { return sIsFastPlaying; }
    static void SetIsFastPlaying(bool value) { sIsFastPlaying = value; }
    // The designer's level file, as XML text.
    static void SetLevelDesignerXML(std::string xml) { sLevelDesignerXML = std::move(xml); }
    static const std::string& GetLevelDesignerXML() { return sLevelDesignerXML; }

    // Locale texts of every language by two-letter code, filled by the entry class.
    static std::map<std::string, std::string> sTranslations;

    // Start-up joins and switches.
    void SharedResourcesLoaded();
    void DataLoaded();
    // The player's social friends are there anew (a load, or the network back after an
    // outage): what is built from them is built again.
    void SocialFriendsChanged();
    void PreInitPopups();
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    bool MusicEnabled() const { return mMusicEnabled; }
    bool SFXEnabled() const { return mSFXEnabled; }
    void OnResize();
    void OnContextCreated() {}
    void CallbackLikePopup();
    void OnMobileLoadingScreenShowed(std::function<void()> callback) { mOnMobileLoadingScreenShowedCallback = std::move(callback); }
    void OnMobileLoadingScreenShowedCall();
    static void CallLevelDesignerReturnFunc(std::shared_ptr<ExitLevelParams> record);
    // The promotions answer of the game server.
    void OnPromoAnswer(const nlohmann::json& answer);
    void ShowForceUpdateIfNeeded();

    // Pages.
    void OnLevelEnter(int level);
    void OnGameReplay();
    void EnterDirectToGamePlayForFirstTime();
    bool IsNewUserFirstSession() const;
    bool IsNewUserFirstPlay() const;
    void SetGameTouchable(bool touchable, TouchableRequests::RequesterId requester);
    bool GameCanBeTouchable() const { return mTouchableRequests.AllZero(); }
    void OnBackButtonPressed();
    // The browser's Back during a level. A level's moment of business (a lesson fading in, a
    // move playing out) holds it until the level takes touches again, rather than losing it.
    void OnHistoryBack();

    int CurrentPage() const { return Slots().currentPage; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GameRootSprite() const { return mGameRootSprite; }
    const std::shared_ptr<engine::DisplayObjectContainer>& PopupsRootSprite() const { return mPopupsRootSprite; }
    const std::shared_ptr<TopMostFade>& Fade() const { return mTopMostFade; }
    const std::shared_ptr<::Loader>& PageLoader() const { return mLoader; }
    bool FirstLoadingHasOccurred() const { return mFirstLoadingHasOccurred; }
    bool Initialised() const { return mInitialised; }
    int PreInitCount() const { return mPreInitCount; }
    bool SharedAssetsLoaded() const { return mSharedAssetsLoaded; }
    const TouchableRequests& TouchRequests() const { return mTouchableRequests; }

private:
    ZestrelGame();
    void Construct();
    void OnAddedToStage();
    void SetupDefinitionParameters();
    void LoadConstants();
    void OnConstantsLoaded();
    void Init();
    void StartFirstLoading();
    void CheckForceUpdate();
    void OnLoadComplete();
    void SwitchToGamePlay();
    void SwitchToMenu();
    void DeleteMenu();
    void DeleteGamePlay();
    // With the back key locked, fades the screen out of sight; then, if the root is still
    // there, stops the sounds and runs the step.
    void AfterFadeIn(std::function<void(ZestrelGame&)> step);
    void BuildLevelModel();
    void CreateGamePlayPage();
    void StopSounds();
    void MemoryHint();
    void InstallServiceHooks();

    std::shared_ptr<engine::DisplayObjectContainer> mGameRootSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mPopupsRootSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mHintsRootSprite;
    std::shared_ptr<TopMostFade> mTopMostFade;
    std::shared_ptr<NetworkStatus> mNetworkStatus;
    std::shared_ptr<ConsoleStarter> mConsoleStarter;
    bool mSFXEnabled = false;
    bool mMusicEnabled = false;
    std::shared_ptr<::Loader> mLoader;
    bool mFirstLoadingHasOccurred = false;
    bool mSharedAssetsLoaded = false;
    bool mSocialDataLoaded = false;
    bool mConstantsRead = false;
    bool mInitialised = false;
    int mPreInitCount = 0;
    std::shared_ptr<FpsMeter> mFpsMeter;
    std::function<void()> mOnMobileLoadingScreenShowedCallback;
    TouchableRequests mTouchableRequests;
    std::uint64_t mAddedListener = 0;
    std::uint64_t mBackKeyListener = 0;
    std::uint64_t mActivateListener = 0;
    std::weak_ptr<GamePlay::GamePlay> mHeldBack;

    static ZestrelGame* sInstance;
    static bool sIsMobile;
    static bool sIsLevelDesigner;
    static std::string sLevelDesignerXML;
    static DesignerReturnFunc sLevelDesignerReturnFunc;
    static bool sIsFastPlaying;
    static double sNativeContentScaleFactor;
};
