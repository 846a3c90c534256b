/*
 * Traces the border between board cells and everything else, and sets small stars along it that
 * pop up and then pulse. Start does all the building once: it collects edges, scatters four stars
 * on each and joins the clock. From then on each frame only advances a star's own time and derives
 * its scale and tilt from it. Delete leaves the clock before it drops the stars.
 */
#include "GamePlay/LevelField/BerryCatching/DoubleZestrelModeFX.h"

#include "Common/Utils/FrameStep.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/MathFunctions.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/BerryCatching/BonusModeContext.h"
#include "GamePlay/LevelField/LevelField.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/geom/Point.h"

#include <cmath>
#include <numbers>

namespace {
// How far the outline is moved from the cell border, away from the board.
constexpr double PUSH_OUT = 12;
// Ends computed by different sums may differ by rounding, so they are compared with this
// tolerance.
constexpr double SAME_END = 0.000001;
} // namespace

DoubleZestrelModeFX::DoubleZestrelModeFX()
    : mLayer(std::make_shared<engine::DisplayObjectContainer>())
    , mStep(std::make_shared<FrameStep>([this](double seconds) { advanceTime(seconds); }))
{
    mLayer->setTouchable(false);
    mLayer->setVisible(false);
}

void DoubleZestrelModeFX::Start()
{
    // Nothing clears the flag, not even Delete, so an object can be started once.
    if (mIsActive)
        UtilFunctions::FatalError("DoubleZestrelModeFX::Start - called when is active");
    mIsActive = true;
    mLayer->setVisible(true);
    const auto field = GamePlay::LevelFieldInstance();
    const int width = BonusModeContext::LevelWidth(), height = BonusModeContext::LevelHeight();
    // Also asked for cells one step outside the field, such as x = -1, so it counts on GetItem
    // returning an object there too. With no field no cell is board and no stars are made.
    const auto isBoard = [&](int x, int y) { return field && !Item::IsInvalidOrGap(field->GetItem(x, y)->Type()); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isBoard(x, y))
                continue;
            const int neighbours[4][2] = {{x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y + 1}};
            for (const auto& n : neighbours)
                if (!isBoard(n[0], n[1]))
                    AddEdge(x, y, n[0], n[1]);
        }
    }
    const auto textures = BonusModeContext::FXTextures();
    engine::Point point;
    for (const auto& edge : mEdges) {
        // Fractions 0.25, 0.5, 0.75 and 1; leaving out 0 keeps an edge from putting stars on both
        // its ends.
        for (int k = 1; k <= 4; ++k) {
            MathFunctions::GetPointOnLine(edge.xTo, edge.yTo, edge.xFrom, edge.yFrom, k / 4.0, point);
            const bool first = RandomSource::Cosmetic() > 0.7;
            auto star = ImageRoutines::NewDefaultImage(
                textures ? (first ? textures->GetStar01_Texture() : textures->GetStar02_Texture()) : nullptr);
            const double dx = (0.5 - RandomSource::Cosmetic()) * 6;
            const double dy = (0.5 - RandomSource::Cosmetic()) * 6;
            star->setX(static_cast<float>(point.x + dx));
            star->setY(static_cast<float>(point.y + dy));
            star->setScale(0);
            mStars.push_back(star);
            // A negative clock is a delay: a draw of 0.4 keeps the star at scale 0 for its first
            // 0.4 seconds, so the stars do not pop up together.
            mStarClocks.push_back(-RandomSource::Cosmetic());
            mLayer->addChild(star);
        }
    }
    BonusModeContext::JoinClock(mStep);
}

// Adds the border between two adjacent cells, pushed out towards the second. With cells of 40,
// from (2, 3) to (3, 3) the midpoint is (120, 140), and the edge runs at x = 132 from y = 120 to
// 160.
void DoubleZestrelModeFX::AddEdge(int x1, int y1, int x2, int y2)
{
    const double cell = BonusModeContext::CellSize();
    const double mx = (x1 + x2) / 2.0 * cell + cell / 2, my = (y1 + y2) / 2.0 * cell + cell / 2;
    const double ox = x2 > x1 ? PUSH_OUT : x2 < x1 ? -PUSH_OUT : 0;
    const double oy = y2 > y1 ? PUSH_OUT : y2 < y1 ? -PUSH_OUT : 0;
    FromToFloatCoords edge;
    if (y1 != y2)
        edge.SetTo(mx - cell / 2, my + oy, mx + cell / 2, my + oy);
    else
        edge.SetTo(mx + ox, my - cell / 2, mx + ox, my + cell / 2);
    const auto near = [](double ax, double ay, double bx, double by) {
        return MathFunctions::Distance2DParam(ax, ay, bx, by) <= SAME_END;
    };
    // The same edge counts as known in either direction, so it does not get a second set of stars.
    for (const auto& known : mEdges) {
        if ((near(known.xFrom, known.yFrom, edge.xFrom, edge.yFrom) && near(known.xTo, known.yTo, edge.xTo, edge.yTo)) ||
            (near(known.xFrom, known.yFrom, edge.xTo, edge.yTo) && near(known.xTo, known.yTo, edge.xFrom, edge.yFrom)))
            return;
    }
    mEdges.push_back(edge);
}

// Grows to 1 at 0.25 seconds and settles to 0.6 at 0.5. Both branches give 1 at the quarter
// second, so there is no jump. After that it swings between 0.3 and 0.9 once a second.
double DoubleZestrelModeFX::StarScale(double t)
{
    if (t <= 0)
        return 0;
    const double wave = std::sin(t / PARTICLES_SHOW_TIME * std::numbers::pi);
    if (t <= PARTICLES_SHOW_TIME / 2)
        return wave * PARTICLES_MAX_SCALE;
    if (t <= PARTICLES_SHOW_TIME)
        return PARTICLES_SCALE + wave * (PARTICLES_MAX_SCALE - PARTICLES_SCALE);
    return PARTICLES_SCALE + wave * 0.3;
}

void DoubleZestrelModeFX::advanceTime(double seconds)
{
    for (std::size_t i = 0; i < mStars.size(); ++i) {
        // Advances the stored clock and reads the new value in one step.
        const double t = mStarClocks[i] += seconds;
        const auto& star = mStars[i];
        if (t <= 0) {
            star->setScale(0);
            continue;
        }
        // The extra 0.9 makes the drawn peak 0.9, not PARTICLES_MAX_SCALE.
        star->setScale(static_cast<float>(StarScale(t) * 0.9));
        star->setRotation(static_cast<float>(std::sin(t * 6) * 0.1));
    }
}

void DoubleZestrelModeFX::Delete()
{
    // The step comes off the clock before the stars it walks through are cleared.
    if (mStep) {
        mStep->Stop();
        BonusModeContext::LeaveClock(mStep);
    }
    for (const auto& star : mStars)
        star->dispose();
    mStars.clear();
    mStarClocks.clear();
    mEdges.clear();
    mLayer->removeFromParent();
    mLayer->dispose();
}
