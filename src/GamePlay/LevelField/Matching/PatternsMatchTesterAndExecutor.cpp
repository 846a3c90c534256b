/*
 * Cuts a pattern of the needed kind out of a matched shape and hands it to the field. FindFit
 * walks the step's shapes in order, GetPatternFromShape writes each cut into the one helper
 * record, and the first cut that the field accepts goes to TakeShape. The tester then stays active
 * until the field calls back, and OnTaken passes the completion on. A second test during that time
 * is a fatal error.
 */
#include "GamePlay/LevelField/Matching/PatternsMatchTesterAndExecutor.h"

#include "Common/Goals/PatternType.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/OneStepMatching/ShapeDataCollector.h"

namespace {

// Arm lengths counted from the anchor, which is not included in any of them.
struct Sides {
    int left = 0, right = 0, up = 0, down = 0;
};

// Appends count cells from the anchor outwards, dx/dy one step.
void AddArm(ShapeData& out, int ax, int ay, int dx, int dy, int count)
{
    for (int i = 1; i <= count; ++i) out.GetIntCoordsVectorInstance().AddPos(ax + dx * i, ay + dy * i);
}

}  // namespace

bool PatternsMatchTesterAndExecutor::GetPatternFromShape(ShapeData& shape, int needed, ShapeData& out)
{
    if (needed == PatternType::UNKNOWN) return false;
    out.Reset();
    auto& cells = shape.GetIntCoordsVectorInstance();
    // The first cell is the anchor where the arms meet, so the shape needs at least one cell.
    // Since out is already reset here, it must not be the same record as shape.
    const int ax = cells.GetElementRef(0).x, ay = cells.GetElementRef(0).y;
    Sides s;
    for (int i = 1; i < cells.Size(); ++i) {
        const IntPoint c = cells.GetElementRef(i);
        // Only counts are kept, and the cut is rebuilt from them, so each arm must run without
        // gaps from the anchor. Larger y counts as down.
        if (c.x == ax) {
            ++(c.y > ay ? s.down : s.up);
        } else if (c.y == ay) {
            ++(c.x > ax ? s.right : s.left);
        }
    }
    auto start = [&](int type, int x, int y) {
        out.ShapeType(type);
        out.GetIntCoordsVectorInstance().AddPos(x, y);
    };
    if (needed == PatternType::THREE_IN_LINE_PATTERN || needed == PatternType::FOUR_IN_LINE_PATTERN ||
        needed == PatternType::FIVE_IN_LINE_PATTERN) {
        // n is the number of cells beyond the starting one, so a line cut holds needed + 2 cells.
        const int n = needed + 1;
        // Line types lie in pairs, the vertical one just before the horizontal, so each longer
        // line adds 2 and the vertical branch below uses hType - 1.
        const int hType = ShapeType::THREE_H_LINE + 2 * (needed - PatternType::THREE_IN_LINE_PATTERN);
        // One side alone must supply the n cells; left and right are not added up. Cells are
        // written left to right: with the anchor at x = 5, n = 2 and a left arm, the cut starts at
        // 3 and ends on the anchor. A longer arm is trimmed to n.
        if (s.left >= n || s.right >= n) {
            start(hType, s.left >= n ? ax - n : ax, ay);
            AddArm(out, s.left >= n ? ax - n : ax, ay, 1, 0, n);
            return true;
        }
        if (s.down >= n || s.up >= n) {
            start(hType - 1, ax, s.down >= n ? ay : ay - n);
            AddArm(out, ax, s.down >= n ? ay : ay - n, 0, 1, n);
            return true;
        }
        return false;
    }
    if (needed == PatternType::G_PATTERN) {
        struct G {
            bool holds;
            int type, hx, hCount, vy, vCount;
        };
        // The first option that holds wins, and its two arms keep their full length. With left,
        // right and down all 2, the second entry is taken as G_LEFT_DOWN and the right arm is left
        // out.
        const G options[] = {{s.left >= 2 && s.up >= 2, ShapeType::G_LEFT_UP, -1, s.left, -1, s.up},
                             {s.left >= 2 && s.down >= 2, ShapeType::G_LEFT_DOWN, -1, s.left, 1, s.down},
                             {s.right >= 2 && s.up >= 2, ShapeType::G_RIGHT_UP, 1, s.right, -1, s.up},
                             {s.right >= 2 && s.down >= 2, ShapeType::G_RIGHT_DOWN, 1, s.right, 1, s.down}};
        for (const auto& g : options) {
            if (!g.holds) continue;
            start(g.type, ax, ay);
            AddArm(out, ax, ay, g.hx, 0, g.hCount);
            AddArm(out, ax, ay, 0, g.vy, g.vCount);
            return true;
        }
        return false;
    }
    if (needed == PatternType::T_PATTERN) {
        // A T needs both halves of its bar at 1 or more and a stem of at least 2; a fourth arm is
        // dropped. Left 2 with up, down and right 1 gives T_LEFT with 1 + 1 + 1 + 2 = 5 cells.
        if (s.up >= 1 && s.down >= 1 && s.left >= 2) {
            start(ShapeType::T_LEFT, ax, ay);
            AddArm(out, ax, ay, 0, -1, s.up), AddArm(out, ax, ay, 0, 1, s.down), AddArm(out, ax, ay, -1, 0, s.left);
        } else if (s.up >= 1 && s.down >= 1 && s.right >= 2) {
            start(ShapeType::T_RIGHT, ax, ay);
            AddArm(out, ax, ay, 0, -1, s.up), AddArm(out, ax, ay, 0, 1, s.down), AddArm(out, ax, ay, 1, 0, s.right);
        } else if (s.left >= 1 && s.right >= 1 && s.up >= 2) {
            start(ShapeType::T_UP, ax, ay);
            AddArm(out, ax, ay, -1, 0, s.left), AddArm(out, ax, ay, 1, 0, s.right), AddArm(out, ax, ay, 0, -1, s.up);
        } else if (s.left >= 1 && s.right >= 1 && s.down >= 2) {
            start(ShapeType::T_DOWN, ax, ay);
            AddArm(out, ax, ay, -1, 0, s.left), AddArm(out, ax, ay, 1, 0, s.right), AddArm(out, ax, ay, 0, 1, s.down);
        } else {
            return false;
        }
        return true;
    }
    if (needed == PatternType::CROSS_PATTERN && s.left >= 1 && s.right >= 1 && s.up >= 1 && s.down >= 1) {
        start(ShapeType::CROSS, ax, ay);
        AddArm(out, ax, ay, -1, 0, s.left), AddArm(out, ax, ay, 1, 0, s.right);
        AddArm(out, ax, ay, 0, -1, s.up), AddArm(out, ax, ay, 0, 1, s.down);
        return true;
    }
    return false;
}

bool PatternsMatchTesterAndExecutor::FindFit(ShapeDataCollector& shapes)
{
    auto field = mField.lock();
    for (int i = 0; i < shapes.CountShapeData(); ++i) {
        // The field judges the cut and not the whole shape. A refused cut stays in the helper
        // until the next attempt or the caller's reset.
        if (GetPatternFromShape(*shapes.GetShapeData(i), field->PatternTypeNeededNow(), mHelperShapeData) && field->NeedShapeNow(mHelperShapeData)) {
            return true;
        }
    }
    return false;
}

bool PatternsMatchTesterAndExecutor::TestAndExecuteAllPatterns(ShapeDataCollector& shapes, std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("PatternsMatchTesterAndExecutor::TestAndExecuteAllPatterns - called when is active");
    auto field = mField.lock();
    if (!field || !field->HasCollectPatternsGoal()) return false;
    // The cut of the first fitting shape stays in the helper record for the display.
    if (!FindFit(shapes)) {
        mHelperShapeData.Reset();
        return false;
    }
    // State and callback are set before TakeShape, so a field that calls back at once still finds
    // them in place.
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    std::weak_ptr<PatternsMatchTesterAndExecutor> self = weak_from_this();
    field->TakeShape(mHelperShapeData, [self] {
        if (auto tester = self.lock()) tester->OnTaken();
    });
    return true;
}

void PatternsMatchTesterAndExecutor::OnTaken()
{
    // After Delete a late callback from the field stops here.
    if (!mIsActive) return;
    mIsActive = false;
    // The callback is moved out and the tester is already idle, so onComplete may start the next
    // test.
    auto onComplete = std::move(mOnComplete);
    mOnComplete = nullptr;
    if (onComplete) onComplete();
}

void PatternsMatchTesterAndExecutor::Delete()
{
    mIsActive = false;
    mOnComplete = nullptr;
    mHelperShapeData.Delete();
}
