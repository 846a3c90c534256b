/*
 * Plays a keyframed animation with one container per layer. Create builds the pieces and puts the
 * clip on the menu clock; unless the clip is resting, advanceTime poses each piece for the current
 * frame and then moves the frame on. Delete takes the clip off the clock and empties it. A name
 * that is not found leaves a clip with no pieces.
 */
#include "Menu/MapPage/Animations/CustomClip.h"

#include "Common/Resources/MenuResources.h"
#include "Common/Utils/RandomSource.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"

#include <nlohmann/json.hpp>

#include <cmath>

std::shared_ptr<CustomClip> CustomClip::Create(const std::string& animationName, const nlohmann::json* file)
{
    auto clip = std::make_shared<CustomClip>();
    std::shared_ptr<const nlohmann::json> loaded;
    if (!file) {
        if (const auto resources = ZestrelGame::MenuResourcesInstance())
            loaded = resources->GetObject("animations");
        file = loaded.get();
    }
    if (file)
        clip->Build(*file, animationName);
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->add(clip);
    return clip;
}

void CustomClip::Build(const nlohmann::json& file, const std::string& name)
{
    const auto found = Animation::Find(file, name);
    if (!found)
        return;
    mAnimation = *found;
    const auto resources = ZestrelGame::MenuResourcesInstance();
    const nlohmann::json pivots = file.value("pivots", nlohmann::json::object());
    for (const Layer& layer : mAnimation.Layers) {
        // The container takes the moving pose and the image inside takes the fixed pivot matrix,
        // so the display list combines the two.
        auto piece = std::make_shared<engine::DisplayObjectContainer>();
        piece->setName(layer.Name);
        if (const auto texture = resources ? resources->GetAnimationPiece(layer.Name) : nullptr) {
            auto image = engine::Image::create(texture);
            if (pivots.contains(layer.PivotSource)) {
                const auto& m = pivots[layer.PivotSource];
                LayerPose pivot;
                pivot.a = m.value("a", 1.0);
                pivot.b = m.value("b", 0.0);
                pivot.c = m.value("c", 0.0);
                pivot.d = m.value("d", 1.0);
                pivot.tx = m.value("tx", 0.0) / 3.0;
                pivot.ty = m.value("ty", 0.0) / 3.0;
                pivot.ApplyTo(*image);
            }
            piece->addChild(image);
        }
        mPieces.push_back(piece);
    }
    // Added in reverse, so the first layer of the file ends on top while mPieces keeps the layer
    // order that advanceTime indexes by.
    for (auto it = mPieces.rbegin(); it != mPieces.rend(); ++it)
        addChild(*it);
}

void CustomClip::Random()
{
    const int total = mAnimation.total_frames;
    // With 48 frames a draw of 0.5 gives frame 24; the min keeps a draw of 1 on the last frame,
    // 47.
    mFrame = total > 0 ? std::min(total - 1, static_cast<int>(std::floor(RandomSource::Cosmetic() * total))) : 0;
}

void CustomClip::advanceTime(double seconds)
{
    // The rest is counted in ticks, not seconds, and the pieces keep their last pose meanwhile.
    if (mIdle > 0) {
        --mIdle;
        return;
    }
    mAccumulated += seconds;
    for (size_t i = 0; i < mPieces.size() && i < mAnimation.Layers.size(); ++i) {
        LayerPose::Evaluate(mAnimation.Layers[i], mFrame, mScratch);
        mScratch.ApplyTo(*mPieces[i]);
    }
    // At most one frame passes per tick. With ticks of 1/60 s the third brings the sum to 0.05,
    // over 1/24, and the frame steps.
    if (mAccumulated > FRAME_TIME) {
        mAccumulated = 0;
        if (++mFrame > mAnimation.total_frames - 1) {
            mFrame = 0;
            // With the default 75, a draw of 0.4 rests for 75 + 30 = 105 ticks.
            if (pause)
                mIdle = pause_frames + static_cast<int>(std::floor(RandomSource::Cosmetic() * 75));
        }
    }
}

void CustomClip::Delete()
{
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->remove(this);
    for (const auto& piece : mPieces) {
        piece->removeChildren();
        piece->removeFromParent();
    }
    mPieces.clear();
    removeFromParent();
}
