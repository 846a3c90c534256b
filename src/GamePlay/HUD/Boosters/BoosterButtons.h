#pragma once

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

class IBoosterHUD;
namespace engine {
class DelayedCall;
}

// The four buttons of the bar or column: the calls that go to all or to some of them, and
// the idle shake of one unlocked button every 5 to 10 s.
class BoosterButtons {
public:
    static constexpr int COUNT = 4;

    // shakeUnderZeroFatal: the text when a shake reports back once too often.
    explicit BoosterButtons(std::string shakeUnderZeroFatal) : mShakeUnderZeroFatal(std::move(shakeUnderZeroFatal)) {}

    // Element i is the button made with number i, added to the container.
    template <class Button, class Container>
    void Make(const Container& container)
    {
        std::vector<std::shared_ptr<IBoosterHUD>> buttons;
        for (int i = 0; i < COUNT; ++i) {
            auto button = Button::Create(i);
            button->AddToParent(container);
            buttons.push_back(std::move(button));
        }
        Set(std::move(buttons));
    }
    void Set(std::vector<std::shared_ptr<IBoosterHUD>> buttons);
    const std::vector<std::shared_ptr<IBoosterHUD>>& Buttons() const { return mBoostersVector; }

    void UpdateHUD() const;
    void SetTouchableStatusForBoostersButOne(const std::string& name, bool touchable) const;
    void SetTouchableStatusForAllBoosters(bool touchable) const;
    std::shared_ptr<IBoosterHUD> GetBoosterHUDByName(const std::string& name) const;

    // The level entry: button i starts its own entry (i + 1) intervals after the call;
    // onComplete comes when the last has reported.
    void ShowOneAfterAnother(double interval, std::string underZeroFatal, std::function<void()> onComplete);
    // From the level entry on, a shake may come.
    void StartShakeDelay();
    void AdvanceShake(double seconds);
    double DelayUntilShake() const { return mDelayUntilShakeNextBooster; }
    int BoostersInShakeNow() const { return mBoostersInShakeNow; }
    const std::array<int, COUNT>& ShakeCandidates() const { return mBoostersToShakeVector; }
    void Clear();

private:
    void BoosterShakeComplete();
    void OnButtonShowed();

    std::string mShakeUnderZeroFatal;
    std::vector<std::shared_ptr<IBoosterHUD>> mBoostersVector;
    // A locked button's element stays 0, so it stands for button 0.
    std::array<int, COUNT> mBoostersToShakeVector{};
    int mBoostersInShakeNow = 0;
    double mDelayUntilShakeNextBooster = std::numeric_limits<double>::max();
    int mButtonsToShow = 0;
    int mNextToShow = 0;
    std::string mShowingUnderZeroFatal;
    std::function<void()> mOnShowed;
    std::shared_ptr<engine::DelayedCall> mShowingCall;
};
