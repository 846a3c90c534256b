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

    void Vanish(std::function<void(const std::shared_ptr<BerryItem>&)> callback);
    bool IsInVanishingNow() const;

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
};
