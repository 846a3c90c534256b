#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeEffects/ShapeEffectsStage.h"

namespace engine {
class Image;
class Texture;
}
class ShapeData;

// One image per cell of a shape, each playing its track once the spread from the origin
// cell has reached it. Shines and silhouettes of the shape effects are made of it.
class ShapeCellImages : public IDeleteable {
public:
    struct Settings {
        // The class name its fatal texts give.
        std::string name;
        int slots;
        std::string texture;
        std::string track;
        double spreadSpeed;
        double scaleFactor;
        // The cell the spread starts from and whether it gets an image itself.
        int originIndex;
        bool originToo;
    };

    ShapeCellImages(const Settings& settings, const std::shared_ptr<engine::Texture>& texture, ShapeEffectsStage stage);

    // Slot k takes the k-th cell that gets an image; returns the slot count used.
    int Start(ShapeData& shape, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<engine::Image>& SlotImage(int slot) const { return mImages.at(static_cast<size_t>(slot)); }
    double SlotDelay(int slot) const { return mDelays.at(static_cast<size_t>(slot)); }
    void Delete() override;

protected:
    const ShapeEffectsStage& Stage() const { return mStage; }

private:
    void OnFrame(SingleAnimation& track, const AnimationFrameData* frame);

    Settings mSettings;
    ShapeEffectsStage mStage;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    std::vector<std::shared_ptr<engine::Image>> mImages;
    std::vector<std::unique_ptr<SingleAnimation>> mTracks;
    std::vector<double> mDelays;
};
