#pragma once

#include <functional>
#include <memory>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShape.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectedItems/InfectedItems.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/InfectingLines/ShapeItemsInfectingLinesDataBuilder.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ItemsDisplacement/ShapesItemsDisplacementDataBuilder.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/NeighborhoodInfecting/ShapeNeighborhoodInfectingItemsDataBuilder.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeCollapse/ShapeCollapse.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeOfFive.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFour/ShapeOfFour.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfThree/ShapeOfThree.h"
#include "engine/anim/Animatable.h"

namespace engine {
class Clock;
}
class IMatchField;
class ShapeData;

// The effect of one recognised shape on the board: score, marks, hits, lines, pushes and
// presentation for berries; a collapse for honeycombs and beehives.
class ShapeMatcher : public engine::Animatable, public IDeleteable, public std::enable_shared_from_this<ShapeMatcher> {
public:
    static constexpr double INFECTING_CELL_SPEED = 0.1;
    static constexpr int SHAPE_OF_UNKNOWN_ITEMS = 0;
    static constexpr int SHAPE_OF_BERRIES = 1;
    static constexpr int SHAPE_OF_HONEYCOMBS = 2;
    static constexpr int SHAPE_OF_BEEHIVES = 3;

    ShapeMatcher(std::shared_ptr<IMatchField> field, int width, int height, std::shared_ptr<engine::Clock> clock);

    // True when onComplete will be called once later; false when all ended inside the call.
    virtual bool DoMatch(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades) = 0;
    // The kind of ShapeType this class serves.
    virtual int GenericType() const = 0;

    int GetMatchScore();
    void RegisterBerriesNumForRewardingMessage();
    void ShowMatchFlyingScore(int score);
    void Reset();
    bool IsActive() const { return mIsActive; }
    int GetShapeItemsGeneralType() const { return mShapeItemsGeneralType; }
    const InfectedItems& Hits() const { return *mInfectedItems; }

    void advanceTime(double seconds) override;
    void Delete() override;

protected:
    void DoMatchBase(std::shared_ptr<ShapeData> shape, std::function<void()> onComplete, int cascades);
    void CalculateShapeItemsNeighborhoodInfectingData();
    void CalculateShapeItemsInfectingLinesData();
    void CalculateItemsDisplacementData();
    void SetItemsNeighborhoodInfecting(int kind);
    void SetItemsInfectingLines();
    void SetItemsDisplacement();
    int GetShapeItemsTypeAsShapeOfBerries();
    virtual int CountItemsToReward(ShapeData& shape);
    virtual void MarkShapeForCollecting(ShapeData& shape);
    bool IsComplete() const;
    // Registers on the clock when work is under way, else only ends the match; then the answer.
    bool OnMatchStartingComplete();
    // Raises "<prefix><material>" for a material the class does not know.
    void CheckMaterial(const char* prefix) const;
    void OfferMatchOfFivePivot();
    // The rest of a line's or an angular shape's match after the base, with its hit kind.
    bool MatchLineShape(int kind, const char* materialText);
    bool MatchAngularShape(int kind, const char* materialText);

    std::shared_ptr<IMatchField> Field() const { return mField.lock(); }
    ShapeData& Shape() { return *mShapeDataRef; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    void InfectAllItemsUpToEdge(int sx, int sy, int direction, double startTime);

    std::weak_ptr<IMatchField> mField;
    std::weak_ptr<engine::Clock> mClock;
    int mWidth;
    int mHeight;

    std::shared_ptr<ShapeData> mShapeDataRef;
    std::function<void()> mOnComplete;
    int mCurrentCascadesCount = -1;
    int mShapeItemsGeneralType = SHAPE_OF_UNKNOWN_ITEMS;
    bool mIsActive = false;

    ShapeNeighborhoodInfectingItemsDataBuilder mShapeNeighborhoodInfectingItemsDataBuilder;
    ShapeItemsNeighborhoodInfectingData mShapeItemsNeighborhoodInfectingData;
    ShapeItemNeighborhoodInfectingData mShapeItemNeighborhoodInfectingData;
    ShapeItemsInfectingLinesDataBuilder mShapeItemsInfectingLinesDataBuilder;
    ShapeItemsInfectingLinesData mShapeItemsInfectingLinesData;
    ShapeItemInfectingLinesData mShapeItemInfectingLinesData;
    ShapesItemsDisplacementDataBuilder mShapesItemsDisplacementDataBuilder;
    ItemsDisplacementData mItemsDisplacementData;
    ItemDisplacementData mItemDisplacementData;

    std::shared_ptr<AngularShape> mAngularShape;
    std::shared_ptr<ShapeOfFive> mShapeOfFive;
    ShapeOfFour mShapeOfFour;
    ShapeOfThree mShapeOfThree;
    std::shared_ptr<InfectedItems> mInfectedItems;
    std::shared_ptr<ShapeCollapse> mShapeCollapse;
};
