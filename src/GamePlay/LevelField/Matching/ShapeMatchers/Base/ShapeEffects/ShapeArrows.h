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

// An arrow flying outwards from the far end of every arm of a shape, measured from its
// origin cell; the angular shapes have up to four arms, a five-line two.
class ShapeArrows : public IDeleteable {
public:
    ShapeArrows(std::string name, int slots, double spreadSpeed, int originIndex, const std::shared_ptr<engine::Texture>& arrow,
                ShapeEffectsStage stage);

    void Start(ShapeData& shape, std::function<void()> onComplete);
    void advanceTime(double seconds);
    bool IsActive() const { return mIsActive; }
    // The arrows started by the last Start, in the order left, right, up, down.
    int UsedSlots() const { return mUsedSlots; }
    const std::shared_ptr<engine::Image>& SlotImage(int slot) const { return mImages.at(static_cast<size_t>(slot)); }
    double SlotDelay(int slot) const { return mDelays.at(static_cast<size_t>(slot)); }
    void Delete() override;

private:
    void OnFrame(SingleAnimation& track, const AnimationFrameData* frame);

    std::string mName;
    double mSpreadSpeed;
    int mOriginIndex;
    ShapeEffectsStage mStage;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    int mUsedSlots = 0;
    std::vector<std::shared_ptr<engine::Image>> mImages;
    // Where each arrow starts along its arm, and the sign and axis it flies along.
    std::vector<double> mStarts;
    std::vector<int> mSides;
    std::vector<double> mDelays;
    std::vector<std::unique_ptr<SingleAnimation>> mTracks;
};
