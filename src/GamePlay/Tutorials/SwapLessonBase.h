#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimation.h"
#include "Common/Structs/IntPoint.h"
#include "GamePlay/Tutorials/TutorialBase.h"
#include "TouchableRequests.h"
#include "engine/bitmap/Shape.h"
#include "engine/geom/Rectangle.h"

namespace engine {
class DisplayObject;
class Image;
class TextField;
}
class Corners;
class FrameStep;
class FullScreenMask;
class SparklesController;

// What the lessons that teach a vertical swap share: the darkening with its holes, the
// corner frame, the sparkles, the character with its message, the arrow pressing over
// the swap, and the switches that hold input to the swap's two cells.
class SwapLessonBase : public TutorialBase {
public:
    // Centres as fractions of the stage's width and height.
    struct Placement {
        double characterX, characterY, messageX, messageY;
    };
    struct Placements {
        Placement mobileLandscape, mobilePortrait, web;
    };

    ~SwapLessonBase() override;
    SwapLessonBase(const SwapLessonBase&) = delete;
    SwapLessonBase& operator=(const SwapLessonBase&) = delete;

    void advanceTime(double seconds) override;
    void OnNormalizeCoords() override;
    void Delete() override;

    bool IsActive() const { return mIsActive; }
    const std::shared_ptr<FullScreenMask>& Mask() const { return mMask; }
    const std::shared_ptr<Corners>& Frame() const { return mCorners; }
    const std::shared_ptr<SparklesController>& Sparkles() const { return mSparkles; }
    const std::shared_ptr<engine::Image>& Character() const { return mCharacter; }
    const std::shared_ptr<engine::TextField>& Message() const { return mMessage; }
    const std::shared_ptr<engine::Image>& Arrow() const { return mArrow; }
    TouchableRequests::RequesterId RequesterId() const { return mRequesterId; }

    // The stage rectangle of a block of cells, as the field shows it now.
    static engine::Rectangle CellsRectangle(const IntPoint& from, const IntPoint& to);
    // A hole: the rectangle grown by 2 units, white, with corners cut as arcs L / 8 across.
    static void AddHole(engine::Shape& shape, const engine::Rectangle& rectangle);
    static double CellSize();

protected:
    SwapLessonBase(std::string messageKey, const Placements& placements);
    // Builds the pictures; the derived lesson calls it last in its constructor, since the
    // mask draws its holes at once.
    void Build();

    // The shape of the holes for the current state.
    virtual engine::Shape DrawHoles() const = 0;

    // Fade-ins of the mask and the frame, in the layers, with completions.
    void FadeMaskIn(std::function<void()> onComplete);
    void FadeCornersIn(std::function<void()> onComplete);
    // Mask and frame faded in round the swap's cells, input held to them; the callback
    // runs at the end of each of the two fades.
    void ShowOverlay(const IntPoint& upperCell, const IntPoint& lowerCell, std::function<void()> onFadedIn);
    void PlaceCorners(const IntPoint& upperCell);
    void StrewSparkles(const engine::Rectangle& rectangle, double spread = 7, double jitter = 3);
    // Every board cell but the two is denied; HUD and hints off.
    void RestrictInput(const IntPoint& a, const IntPoint& b);
    void GiveInputBack();
    void SetArrowStart(const engine::Rectangle& hole);
    void PlaceCharacterAndMessage();
    // Character and message over the mask, the arrow over them, faded in; the character's
    // fade ends with the idle report.
    void ShowPictures();
    // Fades the three pictures out; disposed (or kept for a later showing) at the end; the
    // arrow's end calls back.
    void HidePictures(bool dispose, std::function<void()> onArrowGone);
    void StartArrowAnimation();
    void ReportBusy();
    void ReportIdle();
    void ReportAllIdle();
    void JoinClock();
    void LeaveClock();
    void DeleteMask();
    void DeleteCorners();
    void SetMessageText(const std::string& key);

    std::shared_ptr<FullScreenMask> mMask;
    std::shared_ptr<Corners> mCorners;
    std::shared_ptr<engine::Image> mCharacter;
    std::shared_ptr<engine::TextField> mMessage;
    std::shared_ptr<engine::Image> mArrow;
    std::shared_ptr<MultipleAnimation> mArrowAnimation;
    std::shared_ptr<SparklesController> mSparkles;
    std::vector<IntPoint> mDenied;
    bool mIsActive = false;
    bool mMaskFadedIn = false;
    bool mCornersFadedIn = false;

private:
    void OnArrowFrame(SingleAnimation& track, const AnimationFrameData* frame);
    void DisposePicture(std::shared_ptr<engine::DisplayObject> picture);

    std::string mMessageKey;
    Placements mPlacements;
    std::vector<MultipleAnimation::Callback> mArrowCallbacks;
    int mFinishedTracks = 0;
    bool mRestartArrow = false;
    double mArrowStartX = 0, mArrowStartY = 0;
    int mOpenBusyReports = 0;
    std::shared_ptr<FrameStep> mStep;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
};
