/*
 * Declares a board piece that owns two animated figures, one for growing and one for disappearing,
 * each with its own sprite, images and list of track callbacks. Infect and Destroy both take a
 * callback that receives a piece. Completion callback, activity flag and remaining-pieces counter
 * are single members of the piece, not kept per figure.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "GamePlay/Items/VisibleItem.h"

namespace engine {
class DisplayObjectContainer;
class Image;
}

// A static piece that one hit destroys and that overgrows a neighbouring berry after a move.
class ThornItem : public VisibleItem {
public:
    static constexpr int TRACKS = 16;
    // One track fewer than the whole figure: 16 - 1 = 15.
    static constexpr int PIECE_TRACKS = TRACKS - 1;
    using Callback = std::function<void(const std::shared_ptr<VisibleItem>&)>;

    ThornItem();

    void Infect(Callback callback);
    void Destroy(Callback callback);
    // Reads mIsActive, which belongs to the whole piece, so the answer does not tell which figure
    // is concerned.
    bool IsInDestroying() const { return mIsActive; }
    bool IsStillImageVisible() const;

    void advanceTime(double seconds) override;
    void Reset() override;
    void OnNormalizeCoords() override;
    void Delete() override;

private:
    struct Figure {
        std::shared_ptr<engine::DisplayObjectContainer> sprite;
        MultipleAnimation animation;
        std::vector<MultipleAnimation::Callback> callbacks;
        std::vector<std::shared_ptr<engine::Image>> images;
        bool growing = false;
    };

    void InitFigure(Figure& figure, const char* name, bool growing);
    void Begin(Figure& figure, Callback callback, const char* activeText);
    void OnFrame(Figure& figure, SingleAnimation& player, const AnimationFrameData* frame);
    void Complete();

    std::shared_ptr<engine::Image> mBackGroundImage;
    Figure mGrowing;
    Figure mDisappearing;
    int mPiecesAnimationToComplete = 0;
    bool mIsActive = false;
    Callback mOnComplete;
    int mDelayedSoundToken = -1;
};
