#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Interfaces/HUD/IBoosterHUD.h"
#include "GamePlay/HUD/HUDSpriteChild.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Image;
class Texture;
class TouchEvent;
}
class RasterDigitText;

// What the phone's and the web's booster buttons share: the booster of a place in the bar,
// its lock or picture and count, the tap rule, the active state and the shake.
class BoosterHUDBase : public HUDSpriteChild<IBoosterHUD>, public engine::Animatable, public std::enable_shared_from_this<BoosterHUDBase> {
public:
    static constexpr double SHAKE_TIME = 0.3;

    struct Textures {
        std::shared_ptr<engine::Texture> background;
        std::shared_ptr<engine::Texture> picture;
        std::shared_ptr<engine::Texture> lock;
        std::shared_ptr<engine::Texture> counter;
        std::shared_ptr<engine::Texture> counterWhenEmpty;
        std::string digitsPrefix;
    };

    // The booster id of each place in the bar, from the top or the left.
    static std::string NameOf(int number);

    std::string BosoterName() const override { return mThisBoosterName; }
    void SetTouchableState(bool touchable) override;
    double Width() const override;
    double Height() const override;
    void OnBoosterComplete(const std::shared_ptr<IBooster>& booster) override;
    void OnBoosterDeactivated(const std::shared_ptr<IBooster>& booster) override;
    bool IsEnabled() const override { return mBoosterEnabled; }
    bool CanBeShakedNow() const override;
    void ShakeBooster(std::function<void()> onComplete) override;
    void UpdateHUD() override;
    void advanceTime(double seconds) override;
    void Delete() override;

    void X(double value) override;
    void Y(double value) override;
    double X() const override;
    double Y() const override;

    bool IsActiveNow() const { return mIsActiveNow; }
    bool IsInShake() const { return mIsInShake; }
    const std::shared_ptr<engine::Image>& Background() const { return mBackground; }
    const std::shared_ptr<engine::Image>& Picture() const { return mPicture; }
    const std::shared_ptr<engine::Image>& CounterBackground() const { return mCounterBg; }
    const std::shared_ptr<RasterDigitText>& Digits() const { return mDigits; }

protected:
    // mobile: the phone's rules (one finger only, no tap while active); the web's second
    // click on an active button cancels its booster.
    BoosterHUDBase(int number, bool mobile, const Textures& textures, std::string shakeFatal);
    // Every button is made on the gameplay clock, which runs its shake.
    template <class Button>
    static std::shared_ptr<Button> Make(int number)
    {
        auto made = std::make_shared<Button>(typename Button::Key{}, number);
        AddToClock(made);
        return made;
    }
    // Puts the images in the container; the subclass may add its own around them.
    void AddImages();
    void PlaceCounter(double x, double y);
    void NormalizeImages();
    // A release over any of these counts as a tap.
    std::vector<std::shared_ptr<engine::DisplayObject>> mTapImages;

    int mBoosterNum;
    std::string mThisBoosterName;
    bool mMobile;
    bool mBoosterEnabled = false;
    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<engine::Image> mPicture;
    std::shared_ptr<engine::Image> mLock;
    std::shared_ptr<engine::Image> mCounterBg;
    std::shared_ptr<RasterDigitText> mDigits;

private:
    static void AddToClock(const std::shared_ptr<engine::Animatable>& button);
    void OnTouch(engine::TouchEvent& event);
    void OnTap();
    void OnBoosterEnded();
    bool IsOverImages(float stageX, float stageY) const;

    Textures mTextures;
    std::string mShakeFatal;
    double mCounterX = 0;
    double mCounterY = 0;
    bool mIsActiveNow = false;
    bool mTouchBegan = false;
    bool mIsInShake = false;
    double mTime = 0;
    std::function<void()> mOnShakeComplete;
};
