#pragma once

#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"
#include "engine/anim/Animatable.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class DelayedCall;
class Image;
class TextField;
}
class GoalsData;
class Star;
class TiledButton3;

namespace LevelPopups {

// One goal picture on its plate.
class EnterLevelGoal : public engine::DisplayObjectContainer {
public:
    void Build();
    void ReInit(const std::string& texture);

private:
    std::shared_ptr<engine::Image> mPicture;
};

// The goals row: the goal kind's pictures on a panel.
class EnterLevelGoals : public engine::DisplayObjectContainer {
public:
    void Build();
    void ReInit(const GoalsData& goals);
    int ShownGoals() const;
    const std::vector<std::shared_ptr<EnterLevelGoal>>& Goals() const { return goals; }

private:
    std::shared_ptr<EnterLevelGoal> Widget(size_t index);
    std::vector<std::shared_ptr<EnterLevelGoal>> goals;
};

// A booster slot: the player's stock of a booster, or its buy button.
class Booster : public engine::DisplayObjectContainer {
public:
    void ReInit(const std::string& id);
    void ReInit();
    const std::string& Id() const { return _booster_id; }
    bool ShowsBuyButton() const;
    bool ShowsCounter() const;
    std::string CounterText() const;
    void OnTap();

    double idle_time = 0;
    double total_time = 0;

private:
    void Build();
    std::string _booster_id;
    bool mHasProduct = false;
    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<engine::Image> mPicture;
    std::shared_ptr<engine::Image> mBuyButton;
    std::shared_ptr<engine::Image> mCounterBg;
    std::shared_ptr<engine::TextField> mCounter;
    engine::EventDispatcher::ListenerId mTapListener = 0;
};

// The four booster slots, dropping in one after another once the popup has appeared.
class LevelBoosters : public engine::DisplayObjectContainer, public engine::Animatable {
public:
    void Build();
    void ReInit(const std::vector<std::string>& ids);
    void Animate() { animate = true; }
    void advanceTime(double dt) override;
    const std::array<std::shared_ptr<Booster>, 4>& Slots() const { return boosters; }

private:
    std::array<std::shared_ptr<Booster>, 4> boosters;
    bool animate = false;
};

} // namespace LevelPopups

// The popup before a level: its stars, goals and boosters; Play enters it.
class LevelEnterPopup : public LevelPopupBase, public engine::Animatable {
public:
    LevelEnterPopup();
    void Build() override;

    void ReInitPopup(const PopupArgs& args) override;
    void OnShowing() override;
    void OnShowed() override;
    void OnHided() override;
    void OnNormalizeCoords() override;
    void advanceTime(double dt) override;

    void OnPlayPressed();
    void OnClosePressed();

    int Stars() const { return stars; }
    bool Retry() const { return retry; }
    // Play was pressed: the level is asked for once the popup has hidden.
    bool PlayChosen() const { return play_level; }
    const std::array<std::shared_ptr<Star>, 3>& StarWidgets() const { return mStars; }
    const std::shared_ptr<LevelPopups::EnterLevelGoals>& GoalsRow() const { return goals; }
    const std::shared_ptr<LevelPopups::LevelBoosters>& BoostersRow() const { return level_boosters; }
    const std::shared_ptr<TiledButton3>& PlayButton() const { return play_button; }

private:
    void PlaceStars();
    void ShakeCycle();

    int stars = 0;
    // Left, right, middle.
    std::array<std::shared_ptr<Star>, 3> mStars;
    bool play_level = false;
    bool close_pressed = false;
    bool retry = false;
    std::shared_ptr<LevelPopups::EnterLevelGoals> goals;
    std::shared_ptr<LevelPopups::LevelBoosters> level_boosters;
    std::shared_ptr<TiledButton3> play_button;
    std::shared_ptr<engine::TextField> goals_tf;
    std::shared_ptr<engine::TextField> boosters_tf;
    std::shared_ptr<engine::DelayedCall> delay_call;
};
