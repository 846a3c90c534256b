/*
 * Keeps one level screen reachable from anywhere through a static pointer, with its containers,
 * clocks and components held in shared pointers. Other code calls the short functions near the
 * end, which forward to the static methods of the class. Field reads a member of the current
 * screen and turns a missing screen into a null result, so callers test what they get before using
 * it. Busy and idle reports take the same route and are counted by requester id in mOpenReports.
 * TakeAndCall is separate from the screen: it is how steps elsewhere fire a stored completion
 * once.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/IPositionable.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "IUIUpdater.h"
#include "TouchableRequests.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
// Forward declarations are enough here because the screen holds these types through shared_ptr,
// which accepts an incomplete type. Code that calls into one of them has to include its header.
class Clock;
class DisplayObjectContainer;
}
class BackgroundImage;
class BoostersLogic;
class CoreGamePlayActions;
class GamePlayTransition;
class HUD;
class LevelEnterHandler;
class LevelExitHandler;
class LevelField;
class LevelFieldArea;
class SoundDelayer;
class Tutorials;
class VisibleItemsPool;

namespace GamePlay {

// The level screen, and the locator through which the level's components reach each other.
// Every getter yields null while its component is not built yet or already deleted.
class GamePlay : public IUIUpdater, public IPlacementUpdater, public ISpriteChild, public IPositionable, public IDeleteable {
public:
    GamePlay();
    ~GamePlay() override;
    // The screen is reached through one static pointer and counts its own open reports. A copy
    // would share the components but split the counts.
    GamePlay(const GamePlay&) = delete;
    GamePlay& operator=(const GamePlay&) = delete;

    // Hands out the bare pointer, which may be null and does not keep the screen alive. Test it at
    // each use rather than storing it.
    static GamePlay* Instance() { return sInstance; }
    // The result is a shared_ptr by value, so a local copy keeps the component alive through a
    // chain of calls, as BoosterHUDBase::OnTap does with the field.
    static std::shared_ptr<::LevelField> LevelFieldInstance();
    static std::shared_ptr<HUD> HUDInstance();
    static std::shared_ptr<Tutorials> TutorialsInstance();
    static std::shared_ptr<VisibleItemsPool> VisibleItemsPoolInstance();
    static std::shared_ptr<CoreGamePlayActions> CoreGamePlayActionsInstance();
    static std::shared_ptr<LevelEnterHandler> LevelEnterHandlerInstance();
    static std::shared_ptr<LevelExitHandler> LevelExitHandlerInstance();
    static std::shared_ptr<BoostersLogic> BoostersLogicInstance();
    static std::shared_ptr<GamePlayTransition> GamePlayTransitionInstance();
    static std::shared_ptr<SoundDelayer> SoundDelayerInstance();
    static std::shared_ptr<BackgroundImage> BackgroundInstance();
    static std::shared_ptr<LevelFieldArea> LevelFieldAreaInstance();
    static std::shared_ptr<engine::DisplayObjectContainer> ToGoalItemsSprite();
    static std::shared_ptr<engine::DisplayObjectContainer> RewardingMessagesSprite();
    static std::shared_ptr<engine::DisplayObjectContainer> ReshuffleMessageSprite();
    static std::shared_ptr<engine::DisplayObjectContainer> TutorialsSprite();
    static std::shared_ptr<engine::DisplayObjectContainer> TutorialsTopSprite();
    static std::shared_ptr<engine::DisplayObjectContainer> TopMostSprite();
    // The booster buttons and GamePlayTransition run on ZestrelGame::GamePlayJuggler(), not on the
    // clocks from these getters. A tween has to be removed through the clock that runs it.
    static std::shared_ptr<engine::Clock> LevelFieldJuggler();
    static std::shared_ptr<engine::Clock> HUDJuggler();
    static std::shared_ptr<engine::Clock> TutorialJuggler();

    // The busy/idle protocol, counted per requester: a busy report locks touches and stops
    // hints until its idle report.
    void OnComponentBecomeActive(TouchableRequests::RequesterId component);
    // Undoes one busy report of the same id. After two busy reports and one idle report the
    // requester still counts as busy.
    void OnComponentBecomeIdle(TouchableRequests::RequesterId component);
    // The same through the live level screen; nothing when there is none.
    static void ReportActive(TouchableRequests::RequesterId component);
    static void ReportIdle(TouchableRequests::RequesterId component);

    void OnResize() override;
    void OnNormalizeCoords() override;
    void UpdateLevelFieldPaddings();

    void X(double value) override;
    void Y(double value) override;
    double X() const override;
    double Y() const override;

    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;

    void CallBackOnMenuEnter(std::function<void()> onMenuEnter);
    bool CanUseBackSystemButton() const;

    // These five updates do nothing on the level screen, so a call through IUIUpdater has no
    // effect here.
    void UpdateLife() override {}
    void UpdateCash() override {}
    void UpdateCoins() override {}
    void UpdateButtons() override {}
    void UpdateInbox() override {}

    // A reference to the member itself, so it turns null if the member is reset. Copy the pointer
    // to keep the container longer.
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mSprite; }
    const std::vector<std::shared_ptr<IDeleteable>>& Components() const { return mComponentsVector; }

    void Delete() override;

private:
    void OnLevelShowed();
    template <class T>
    static std::shared_ptr<T> Field(std::shared_ptr<T> GamePlay::*member)
    {
        // Field(&GamePlay::mHUD), for instance, deduces T as HUD and returns a copy of that
        // member, or an empty pointer when there is no screen. The caller's copy is then
        // independent of later changes to the field.
        return sInstance ? sInstance->*member : nullptr;
    }

    static GamePlay* sInstance;

    // Members are destroyed in reverse order of declaration. Whatever has not been reset by then
    // lets go of the components first, then the clocks, and the containers last.
    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mToGoalItemsSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mRewardingMessagesSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mReshuffleMessageSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mTutorialsSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mTutorialsTopSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mTopMostSprite;
    std::shared_ptr<engine::Clock> mLevelFieldJuggler;
    std::shared_ptr<engine::Clock> mHUDJuggler;
    std::shared_ptr<engine::Clock> mTutorialJuggler;
    std::shared_ptr<LevelFieldArea> mLevelFieldArea;
    std::shared_ptr<VisibleItemsPool> mVisibleItemsPool;
    std::shared_ptr<CoreGamePlayActions> mCoreGamePlayActions;
    std::shared_ptr<LevelEnterHandler> mLevelEnterHandler;
    std::shared_ptr<LevelExitHandler> mLevelExitHandler;
    std::shared_ptr<BoostersLogic> mBoostersLogic;
    std::shared_ptr<GamePlayTransition> mGamePlayTransition;
    std::shared_ptr<SoundDelayer> mSoundDelayer;
    std::shared_ptr<BackgroundImage> mBackgroundImage;
    std::shared_ptr<::LevelField> mLevelField;
    std::shared_ptr<HUD> mHUD;
    std::shared_ptr<Tutorials> mTutorials;
    // Components of unrelated classes share one list through IDeleteable. An entry is an owner
    // too, so resetting a named field does not free a component that is still listed here.
    std::vector<std::shared_ptr<IDeleteable>> mComponentsVector;
    // Busy reports not yet matched by an idle report, per requester.
    RequesterCounts mOpenReports;
    bool mDeleted = false;
};

// The locator as every level component calls it: GamePlay::LevelFieldInstance() and so on.
inline GamePlay* Instance() { return GamePlay::Instance(); }
// Inside this namespace the name GamePlay means the class, so the call reaches its static method.
// Outside, the same words name the namespace and reach these functions; without them callers would
// have to write GamePlay::GamePlay::.
inline std::shared_ptr<::LevelField> LevelFieldInstance() { return GamePlay::LevelFieldInstance(); }
inline std::shared_ptr<HUD> HUDInstance() { return GamePlay::HUDInstance(); }
inline std::shared_ptr<Tutorials> TutorialsInstance() { return GamePlay::TutorialsInstance(); }
inline std::shared_ptr<VisibleItemsPool> VisibleItemsPoolInstance() { return GamePlay::VisibleItemsPoolInstance(); }
inline std::shared_ptr<CoreGamePlayActions> CoreGamePlayActionsInstance() { return GamePlay::CoreGamePlayActionsInstance(); }
inline std::shared_ptr<LevelEnterHandler> LevelEnterHandlerInstance() { return GamePlay::LevelEnterHandlerInstance(); }
inline std::shared_ptr<LevelExitHandler> LevelExitHandlerInstance() { return GamePlay::LevelExitHandlerInstance(); }
inline std::shared_ptr<BoostersLogic> BoostersLogicInstance() { return GamePlay::BoostersLogicInstance(); }
inline std::shared_ptr<GamePlayTransition> GamePlayTransitionInstance() { return GamePlay::GamePlayTransitionInstance(); }
inline std::shared_ptr<SoundDelayer> SoundDelayerInstance() { return GamePlay::SoundDelayerInstance(); }
inline std::shared_ptr<BackgroundImage> BackgroundInstance() { return GamePlay::BackgroundInstance(); }
inline std::shared_ptr<LevelFieldArea> LevelFieldAreaInstance() { return GamePlay::LevelFieldAreaInstance(); }
inline std::shared_ptr<engine::DisplayObjectContainer> ToGoalItemsSprite() { return GamePlay::ToGoalItemsSprite(); }
inline std::shared_ptr<engine::DisplayObjectContainer> RewardingMessagesSprite() { return GamePlay::RewardingMessagesSprite(); }
inline std::shared_ptr<engine::DisplayObjectContainer> ReshuffleMessageSprite() { return GamePlay::ReshuffleMessageSprite(); }
inline std::shared_ptr<engine::DisplayObjectContainer> TutorialsSprite() { return GamePlay::TutorialsSprite(); }
inline std::shared_ptr<engine::DisplayObjectContainer> TutorialsTopSprite() { return GamePlay::TutorialsTopSprite(); }
inline std::shared_ptr<engine::DisplayObjectContainer> TopMostSprite() { return GamePlay::TopMostSprite(); }
inline std::shared_ptr<engine::Clock> LevelFieldJuggler() { return GamePlay::LevelFieldJuggler(); }
inline std::shared_ptr<engine::Clock> HUDJuggler() { return GamePlay::HUDJuggler(); }
inline std::shared_ptr<engine::Clock> TutorialJuggler() { return GamePlay::TutorialJuggler(); }
inline void ReportActive(TouchableRequests::RequesterId component) { GamePlay::ReportActive(component); }
inline void ReportIdle(TouchableRequests::RequesterId component) { GamePlay::ReportIdle(component); }

// A step's one completion: taken out of its field before the call, so the call may start
// the step again.
template <class Callback>
void TakeAndCall(Callback& callback)
{
    // If the field were cleared after the call, a completion stored by a restarted step would be
    // wiped. The local also keeps the captures alive should the call destroy the field's owner.
    auto taken = std::move(callback);
    // A moved-from std::function is in an unspecified state, so only this assignment guarantees
    // that the field is empty.
    callback = nullptr;
    if (taken)
        taken();
}

}  // namespace GamePlay
