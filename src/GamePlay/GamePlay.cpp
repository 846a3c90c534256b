/*
 * Builds and runs one level's screen. The constructor creates layers, clocks and components,
 * attaches them to a root sprite, lays them out and starts the level entry, whose callback starts
 * the tutorials and the field. Other code reaches the parts through static accessors and one
 * static pointer to the live screen. Components report themselves busy or idle, which locks or
 * unlocks touch per component and switches the field's hints. Layout runs through OnResize and
 * then OnNormalizeCoords. Delete gives back open locks and takes the screen down; repeated calls
 * do nothing.
 */
#include "GamePlay/GamePlay.h"

#include "engine/render/Gpu.h"
#include "engine/render/Renderer.h"

#include "Common/Utils/RandomSource.h"

#include <chrono>

#include "Common/Constants/MenuPage.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Interfaces/HUD/ISettingsHUD.h"
#include "Common/LevelData/LevelData.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/BackgroundImage.h"
#include "GamePlay/Boosters/BoostersLogic.h"
#include "GamePlay/CoreGamePlayActions.h"
#include "GamePlay/GamePlayTransition.h"
#include "GamePlay/HUD/GoalsHUD.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/LevelEnterHandler/LevelEnterHandler.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelFieldArea.h"
#include "GamePlay/LevelInputValidityTest.h"
#include "GamePlay/LevelPopups/LevelNotice.h"
#include "GamePlay/SoundDelayer/SoundDelayer.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "GamePlay/VisibleItemsPool.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"

namespace GamePlay {

// Does not own the screen. Delete and the destructor clear it only while it still points at their
// own object, so an old screen that goes late cannot wipe out the pointer to a newer one.
GamePlay* GamePlay::sInstance = nullptr;

namespace {

int NowMilliseconds()
{
    using namespace std::chrono;
    // Time counts from the first call of this function, on a clock that never steps back. An int
    // holds a little over 24 days of milliseconds.
    static const auto start = steady_clock::now();
    return static_cast<int>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

std::shared_ptr<engine::DisplayObjectContainer> NewLayer(bool touchable)
{
    auto layer = std::make_shared<engine::DisplayObjectContainer>();
    layer->setTouchable(touchable);
    return layer;
}

}  // namespace

GamePlay::GamePlay()
{
    // Set before anything else, so that components built below can already find the screen while
    // they are being constructed.
    sInstance = this;
    RandomSource::SeedCosmeticFromGame();
    mSprite = std::make_shared<engine::DisplayObjectContainer>();
    if (const auto parameters = ZestrelGame::CommonParametersInstance())
        parameters->UserEnteredAtLeastOnceInGamePlay(true);
    if (const auto menu = ZestrelGame::MenuParametersInstance())
        menu->CurrentMenuPage(MenuPage::MAP);

    mToGoalItemsSprite = NewLayer(false);
    mRewardingMessagesSprite = NewLayer(false);
    mReshuffleMessageSprite = NewLayer(false);
    mTutorialsSprite = NewLayer(false);
    mTutorialsTopSprite = NewLayer(false);
    // Only this layer is created touchable; the five above are for display.
    mTopMostSprite = NewLayer(true);

    mLevelFieldJuggler = std::make_shared<engine::Clock>();
    mHUDJuggler = std::make_shared<engine::Clock>();
    mTutorialJuggler = std::make_shared<engine::Clock>();
    // The level's three clocks hang under the game-play clock, which drives them; Delete takes
    // them off again.
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        clock->add(mLevelFieldJuggler);
        clock->add(mHUDJuggler);
        clock->add(mTutorialJuggler);
    }
    // Not part of mComponentsVector, so it gets no layout calls: UpdateLevelFieldPaddings writes
    // its offsets and OnResize reads them back.
    mLevelFieldArea = std::make_shared<LevelFieldArea>();

    mVisibleItemsPool = std::make_shared<VisibleItemsPool>();
    mCoreGamePlayActions = std::make_shared<CoreGamePlayActions>();
    mLevelEnterHandler = std::make_shared<LevelEnterHandler>();
    mLevelExitHandler = std::make_shared<LevelExitHandler>();
    mBoostersLogic = std::make_shared<BoostersLogic>();
    mGamePlayTransition = std::make_shared<GamePlayTransition>(mSprite);
    mSoundDelayer = SoundDelayer::Create();
    mBackgroundImage = std::make_shared<BackgroundImage>();
    mLevelField = std::make_shared<::LevelField>();
    mHUD = std::make_shared<HUD>();
    mTutorials = std::make_shared<Tutorials>();
    // The order here is the order in which components get their layout calls. The vector holds a
    // second reference to each component, which is why Delete empties it first.
    mComponentsVector = {mVisibleItemsPool, mCoreGamePlayActions, mLevelEnterHandler, mLevelExitHandler,
                         mBoostersLogic,    mGamePlayTransition,  mSoundDelayer,      mBackgroundImage,
                         mLevelField,       mHUD,                 mTutorials};

    // Children are added from back to front: background, field, HUD, then the layers with the
    // topmost one last.
    mBackgroundImage->AddToParent(mSprite);
    mLevelField->AddToParent(mSprite);
    mHUD->AddToParent(mSprite);
    for (const auto& layer : {mToGoalItemsSprite, mRewardingMessagesSprite, mReshuffleMessageSprite, mTutorialsSprite,
                              mTutorialsTopSprite, mTopMostSprite})
        mSprite->addChild(layer);

    // Runs once every component exists and is attached, but before the first layout.
    mLevelField->LastInit();
    OnResize();
    OnNormalizeCoords();
    if (const auto sounds = ZestrelGame::SoundsManagerInstance())
        sounds->AddBackGroundMusic(&SoundsResources::GetGamePlayBackGroundSound);
    // The level's effects draw in states the menu never used; a driver that builds its
    // shaders per state builds them now, behind the loading screen, not in mid-level.
    engine::Gpu::instance().renderer().warmStates(engine::Gpu::instance().liveTextures());
    // The level does not count as shown yet: OnLevelShowed runs when the enter handler calls back.
    mLevelEnterHandler->EnterLevel([this]() { OnLevelShowed(); }, mComponentsVector);
    LevelInputValidityTest::Test();
}

GamePlay::~GamePlay()
{
    if (sInstance == this)
        sInstance = nullptr;
}

// The members are tested because the callback belongs to the enter handler's timing, and Delete
// leaves them null. Tutorials start before the field does.
void GamePlay::OnLevelShowed()
{
    if (mTutorials)
        mTutorials->OnLevelStart();
    if (mLevelField)
        mLevelField->OnLevelStart();
    if (mLevelExitHandler)
        mLevelExitHandler->ExitLevelParamsInstance()->user_experience_tracking()->SetLevelTime(NowMilliseconds());
}

// The accessors return shared pointers by value, so a caller that keeps the result in a local
// keeps the part alive for the length of its call, even if the screen is deleted meanwhile.
std::shared_ptr<::LevelField> GamePlay::LevelFieldInstance() { return Field(&GamePlay::mLevelField); }
std::shared_ptr<HUD> GamePlay::HUDInstance() { return Field(&GamePlay::mHUD); }
std::shared_ptr<Tutorials> GamePlay::TutorialsInstance() { return Field(&GamePlay::mTutorials); }
std::shared_ptr<VisibleItemsPool> GamePlay::VisibleItemsPoolInstance() { return Field(&GamePlay::mVisibleItemsPool); }
std::shared_ptr<CoreGamePlayActions> GamePlay::CoreGamePlayActionsInstance() { return Field(&GamePlay::mCoreGamePlayActions); }
std::shared_ptr<LevelEnterHandler> GamePlay::LevelEnterHandlerInstance() { return Field(&GamePlay::mLevelEnterHandler); }
std::shared_ptr<LevelExitHandler> GamePlay::LevelExitHandlerInstance() { return Field(&GamePlay::mLevelExitHandler); }
std::shared_ptr<BoostersLogic> GamePlay::BoostersLogicInstance() { return Field(&GamePlay::mBoostersLogic); }
std::shared_ptr<GamePlayTransition> GamePlay::GamePlayTransitionInstance() { return Field(&GamePlay::mGamePlayTransition); }
std::shared_ptr<SoundDelayer> GamePlay::SoundDelayerInstance() { return Field(&GamePlay::mSoundDelayer); }
std::shared_ptr<BackgroundImage> GamePlay::BackgroundInstance() { return Field(&GamePlay::mBackgroundImage); }
std::shared_ptr<LevelFieldArea> GamePlay::LevelFieldAreaInstance() { return Field(&GamePlay::mLevelFieldArea); }
std::shared_ptr<engine::DisplayObjectContainer> GamePlay::ToGoalItemsSprite() { return Field(&GamePlay::mToGoalItemsSprite); }
std::shared_ptr<engine::DisplayObjectContainer> GamePlay::RewardingMessagesSprite() { return Field(&GamePlay::mRewardingMessagesSprite); }
std::shared_ptr<engine::DisplayObjectContainer> GamePlay::ReshuffleMessageSprite() { return Field(&GamePlay::mReshuffleMessageSprite); }
std::shared_ptr<engine::DisplayObjectContainer> GamePlay::TutorialsSprite() { return Field(&GamePlay::mTutorialsSprite); }
std::shared_ptr<engine::DisplayObjectContainer> GamePlay::TutorialsTopSprite() { return Field(&GamePlay::mTutorialsTopSprite); }
std::shared_ptr<engine::DisplayObjectContainer> GamePlay::TopMostSprite() { return Field(&GamePlay::mTopMostSprite); }
std::shared_ptr<engine::Clock> GamePlay::LevelFieldJuggler() { return Field(&GamePlay::mLevelFieldJuggler); }
std::shared_ptr<engine::Clock> GamePlay::HUDJuggler() { return Field(&GamePlay::mHUDJuggler); }
std::shared_ptr<engine::Clock> GamePlay::TutorialJuggler() { return Field(&GamePlay::mTutorialJuggler); }

void GamePlay::OnComponentBecomeActive(TouchableRequests::RequesterId component)
{
    // Reports are counted per component: one that reports busy twice has a count of 2 and must
    // report idle twice.
    mOpenReports.Add(component, 1);
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->SetGameTouchable(false, component);
    if (mLevelField)
        mLevelField->HintsControllerInstance()->Disable();
}

void GamePlay::OnComponentBecomeIdle(TouchableRequests::RequesterId component)
{
    // Reports pair up per component: an idle report without its busy one would unlock
    // touches that someone else still holds, so it is dropped.
    if (mOpenReports.CountOf(component) <= 0)
        return;
    mOpenReports.Add(component, -1);
    ZestrelGame* root = ZestrelGame::Instance();
    if (root)
        root->SetGameTouchable(true, component);
    // Another component may still be busy, so hints return only when the game as a whole can be
    // touched. If the field and a tutorial are both busy, the first idle report leaves hints off.
    if (mLevelField && (!root || root->GameCanBeTouchable()))
        mLevelField->HintsControllerInstance()->Enable();
}

// Lets components report without holding the screen. With no live screen the report is dropped,
// and Delete has by then returned the locks that were open.
void GamePlay::ReportActive(TouchableRequests::RequesterId component)
{
    if (sInstance)
        sInstance->OnComponentBecomeActive(component);
}

void GamePlay::ReportIdle(TouchableRequests::RequesterId component)
{
    if (sInstance)
        sInstance->OnComponentBecomeIdle(component);
}

void GamePlay::UpdateLevelFieldPaddings()
{
    if (!mLevelFieldArea)
        return;
    // These are the desktop values; mobile replaces all four, by orientation. On desktop OnResize
    // does not read them for placing the field.
    double left = 109, right = 2, top = 29, bottom = 29;
    if (ZestrelGame::IsMobile()) {
        if (VisibleStage::IsLandscape()) {
            left = 95, right = 65, top = 0, bottom = 0;
        } else {
            left = 0, right = 0, top = 75, bottom = 65;
        }
    }
    mLevelFieldArea->LevelFieldLeftOffset(left);
    mLevelFieldArea->LevelFieldRightOffset(right);
    mLevelFieldArea->LevelFieldTopOffset(top);
    mLevelFieldArea->LevelFieldBottomOffset(bottom);
}

void GamePlay::OnResize()
{
    UpdateLevelFieldPaddings();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    // Until the game, the field, the parameters and the level data all exist, the field is left
    // where it is, but the components below are still laid out.
    if (ZestrelGame::Instance() && mLevelField && ZestrelGame::GamePlayParametersInstance() && level) {
        const double W = VisibleStage::Width();
        const double H = VisibleStage::Height();
        if (ZestrelGame::IsMobile()) {
            constexpr double SMALLEST_PHONE_HEIGHT = 480;
            const double left = mLevelFieldArea->LevelFieldLeftOffset();
            const double bottom = mLevelFieldArea->LevelFieldBottomOffset();
            double top = mLevelFieldArea->LevelFieldTopOffset();
            const double width = W - left - mLevelFieldArea->LevelFieldRightOffset();
            double height = H - top - bottom;
            // The smaller ratio keeps the whole board inside the area. On a 320x480 portrait phone
            // the area is 320x340, so a 400x400 level gets min(0.8, 0.85) = 0.8: a 320x320 board
            // centred at (160, 245).
            double factor = std::min(width / level->LevelWidth(), height / level->LevelHeight());
            // On a portrait screen shorter than the smallest phone the layout places (320×480,
            // which keeps its given board), the centred board would reach up under the goals
            // row: there the board starts below the row and shrinks to what is left.
            const bool isShort = VisibleStage::IsPortrait() && H < SMALLEST_PHONE_HEIGHT;
            // The real goals row is looked up only for short screens; a missing HUD or another
            // kind of goals HUD falls back to the constant.
            const auto goals = isShort && mHUD ? std::dynamic_pointer_cast<GoalsHUD>(mHUD->GoalsHUDInstance()) : nullptr;
            const double rowBottom = goals ? goals->PortraitRowBottom() : GoalsHUD::PORTRAIT_ROW_BOTTOM;
            // The left side is the top edge of the centred board. At 320x400 the area is 260 high
            // and a 400x400 level fills it, so the edge is at 75; with a row bottom of 100, the
            // area would start at 100 and shrink to 235.
            if (isShort && top + (height - factor * level->LevelHeight()) / 2 < rowBottom) {
                top = rowBottom;
                // At least 1 is kept, so the factor stays positive even when the row and the
                // bottom offset use up the screen.
                height = std::max(1.0, H - top - bottom);
                factor = std::min(width / level->LevelWidth(), height / level->LevelHeight());
            }
            mLevelField->SetPos(left + width / 2, top + height / 2);
            mLevelField->SetSize(factor * level->LevelWidth(), factor * level->LevelHeight());
        } else {
            mLevelField->SetPos(240, H / 2);
        }
    }
    // Components that take no part in layout fail the cast and are skipped. The field already has
    // its new position and size when its own OnResize runs.
    for (const auto& component : mComponentsVector)
        if (const auto updater = std::dynamic_pointer_cast<IPlacementUpdater>(component))
            updater->OnResize();
}

void GamePlay::OnNormalizeCoords()
{
    if (!mSprite)
        return;
    // The root comes first, then the layers, then the components, each of which adjusts its own
    // objects.
    CoordinatesNormalization::NormalizeCoords(mSprite);
    for (const auto& layer : {mToGoalItemsSprite, mRewardingMessagesSprite, mReshuffleMessageSprite, mTutorialsSprite,
                              mTutorialsTopSprite, mTopMostSprite})
        if (layer)
            CoordinatesNormalization::NormalizeCoords(layer);
    for (const auto& component : mComponentsVector)
        if (const auto updater = std::dynamic_pointer_cast<IPlacementUpdater>(component))
            updater->OnNormalizeCoords();
}

void GamePlay::X(double value) { mSprite->setX(static_cast<float>(value)); }
void GamePlay::Y(double value) { mSprite->setY(static_cast<float>(value)); }
double GamePlay::X() const { return mSprite->x(); }
double GamePlay::Y() const { return mSprite->y(); }

void GamePlay::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent && mSprite)
        parent->addChild(mSprite);
}

void GamePlay::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (parent && mSprite)
        parent->addChildAt(mSprite, index);
}

void GamePlay::RemoveFromParent()
{
    if (mSprite)
        mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> GamePlay::GetParent() const
{
    return mSprite ? mSprite->parent() : nullptr;
}

void GamePlay::CallBackOnMenuEnter(std::function<void()> onMenuEnter)
{
    // After Delete there is no exit handler, and the callback is dropped without being run.
    if (mLevelExitHandler)
        mLevelExitHandler->CallBackOnMenuEnter(std::move(onMenuEnter));
}

bool GamePlay::CanUseBackSystemButton() const
{
    try {
        const auto popups = ZestrelGame::PopupsManagerInstance();
        const auto parameters = ZestrelGame::GamePlayParametersInstance();
        const auto settings = mHUD ? mHUD->SettingsHUDInstance() : nullptr;
        // Back is allowed only with no popup visible, moves left and a settings HUD that permits
        // exit. A missing part means no, and so does an exception, which never reaches the caller.
        return popups && popups->CurrentlyVisiblePopupsCount() == 0 && parameters && parameters->MovesLeft() > 0
            && settings && settings->UserCanPressExit();
    } catch (...) {
        return false;
    }
}

void GamePlay::Delete()
{
    if (mDeleted)
        return;
    mDeleted = true;
    // Drops the extra references first, so that the releases below can really free the components.
    mComponentsVector.clear();
    // A step cut short by leaving the level must not keep the next page locked.
    LevelNotice::DismissAll();
    // Touch is given back once for every open report, so a count of 2 makes two calls. Clearing
    // the counts afterwards makes a late idle report find nothing to return, so no lock is
    // released twice.
    if (ZestrelGame* root = ZestrelGame::Instance())
        for (const auto& [component, open] : mOpenReports)
            for (int left = open; left > 0; --left)
                root->SetGameTouchable(true, component);
    mOpenReports.Clear();
    // Delete runs while the member is still set, and only then is the pointer dropped; null
    // members are skipped.
    const auto release = [](auto& component) {
        if (component)
            component->Delete();
        component.reset();
    };
    release(mBackgroundImage);
    release(mLevelField);
    release(mHUD);
    release(mTutorials);
    release(mCoreGamePlayActions);
    release(mLevelEnterHandler);
    release(mLevelExitHandler);
    release(mBoostersLogic);
    release(mGamePlayTransition);
    release(mSoundDelayer);
    // The pool goes after the field and the HUD, so it is still there while they are being
    // deleted.
    release(mVisibleItemsPool);
    // The root sprite is last because the layers are its children. Pointers to the members are
    // used so that reset clears the members themselves and not copies.
    for (auto* layer : {&mToGoalItemsSprite, &mRewardingMessagesSprite, &mReshuffleMessageSprite, &mTutorialsSprite,
                        &mTutorialsTopSprite, &mTopMostSprite, &mSprite}) {
        if (*layer) {
            (*layer)->removeFromParent();
            (*layer)->dispose();
        }
        layer->reset();
    }
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        for (const auto& child : {mLevelFieldJuggler, mHUDJuggler, mTutorialJuggler})
            clock->remove(child);
    release(mLevelFieldArea);
    // Cleared at the end, so that components can still reach the screen through the static
    // accessors during their own Delete.
    if (sInstance == this)
        sInstance = nullptr;
}

}  // namespace GamePlay
