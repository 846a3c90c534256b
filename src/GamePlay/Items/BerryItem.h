#pragma once

#include <functional>
#include <memory>

#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class Image;
}
class Ginger;
class VanishFX;

// The ordinary piece: a berry of one of six colours, plain or in ice, with a multiplier
// of 0 to 4 and possibly a ginger riding on it.
class BerryItem : public VisibleItem {
public:
    static constexpr int MULTIPLIER_MIN_VALUE = 0;
    static constexpr int MULTIPLIER_MAX_VALUE = 4;
    static constexpr double TWINKLE_TIME = 0.3;

    explicit BerryItem(int type);

    int Multiplier() const { return mMultiplier; }
    // Held within 0..4 and ignored while locked.
    void Multiplier(int value);
    bool MultiplierLocked() const { return mMultiplierLocked; }
    void MultiplierLocked(bool value) { mMultiplierLocked = value; }
    void IncMultiplier() { Multiplier(mMultiplier + 1); }
    void UpdateMultiplierImage();
    void IncMultiplierTextureAndData();

    void SetGinger();
    bool HasGinger() const { return static_cast<bool>(mGinger); }
    std::shared_ptr<Ginger> ReleaseGinger(engine::Point& stagePosition);
    void ReleaseGingerToPool();

    using Callback = std::function<void(const std::shared_ptr<BerryItem>&)>;
    void Vanish(Callback callback);
    // The same for a caller that needs no berry back: its callback is not wrapped again.
    void Vanish(std::function<void()> onDone);
    bool IsInVanishingNow() const;
    // A short pulse with a flare; fatal on a berry in ice.
    void TwinkleOnce(Callback callback);
    bool IsInTwinkleNow() const { return mTwinkleTime >= 0; }
    void VisualIncMultiplier(Callback callback);
    // The splash is not drawn yet: the multiplier rises when asked and the callback comes at once.
    void JamVisuallyMultiply(int direction, bool increase, Callback callback);
    // Not drawn yet either: the callback comes at once.
    void MarkFromShapeOfFive(Callback callback);
    // The ice fades away in 1/15 s; fatal on a berry without ice.
    void DestroyIce(Callback callback);
    bool IsInDestroyingIceNow() const { return mIceTime >= 0; }

    void advanceTime(double seconds) override;
    void Reset() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    int mMultiplier = 0;
    bool mMultiplierLocked = false;
    std::shared_ptr<engine::Image> mImage;
    std::shared_ptr<VanishFX> mVanishFX;
    std::shared_ptr<Ginger> mGinger;
    std::shared_ptr<engine::Image> mIceBackGroundImage;
    std::shared_ptr<engine::Image> mIceImage;
    std::shared_ptr<engine::Image> mFlare;
    double mTwinkleTime = -1;
    Callback mTwinkleCallback;
    double mIceTime = -1;
    Callback mIceCallback;
    Callback mVanishCallback;
    std::function<void()> mVanishDone;
    int mIceSoundToken = -1;

    void AdvanceTwinkle(double seconds);
    void AdvanceIce(double seconds);
    void CallBack(const Callback& callback);
    void OnVanished();
};
