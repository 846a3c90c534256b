/*
 * Keeps the board's pieces, the display containers they are drawn in and the components that act
 * on them behind one object, and hands these out by const reference. Other code reaches its
 * collaborators through it: LevelFlow fetches the matching, arranging, infecting, reshuffling and
 * animal handlers here for its steps, and the end-of-level testers scan the board and start the
 * closing effects the same way. A cell is named by column x and row y, and mLevelWidth and
 * mLevelHeight bound the walk in ForEachItem. Component types are forward declared, so a caller
 * includes a component's own header before using it.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/ILevelShowing.h"
#include "Common/Interfaces/IPlacementUpdater.h"
#include "Common/Interfaces/ISpriteChild.h"
#include "Common/Structs/IntPoint.h"
#include "engine/geom/Point.h"
#include "engine/geom/Rectangle.h"

namespace engine {
class DisplayObjectContainer;
class TouchEvent;
}
namespace GamePlay::LevelField {
// This LevelData sits in the nested namespace GamePlay::LevelField, which is separate from the
// global class LevelField. Inside the class the plain name LevelField means the class itself, so
// the member and its getter have to spell out the whole path.
class LevelData;
}
// A declaration is enough for shared_ptr members and for references, so a change in one
// component's header does not force the users of this one to recompile. The interfaces included
// above are base classes and need their full definitions.
class AllLevelWithMultipliersInfecter;
class AnimalSprayBase;
class AnimalsActionsHandler;
class BeehiveHandler;
class BerriesHandler;
class BerryCatching;
class BoostersActivator;
class ButterflyNetBase;
class DoubleZestrelModeFX;
class FiresHandler;
class FireInfectingHandler;
class FlowersHandler;
class FoxesActionsHandler;
class FoxesHandler;
class GingersPool;
class GrassInfecting;
class HamsterActionsHandler;
class HamstersHandler;
class HamsterActionsHandler;
class HintsController;
class HoneycombHandler;
class HoneyHandler;
class ItemHandlerBase;
class ItemSelector;
class ItemsMovingHandler;
class ItemsShowingFXHandler;
class ItemsSwapper;
class LevelArrangerHandler;
class LevelFieldBackGroundController;
class LevelFieldBackGroundData;
class LevelFilling;
class LevelFieldMatching;
class LevelFlow;
class MolesActionsHandler;
class MolesHandler;
class MolesActionsHandler;
class MultipliersReseter;
class OnGoalsCompleteItemsJumping;
class RakeBase;
class ReshuffleController;
class SeedsBase;
class RewardingMessageController;
class MatchScoreTextsController;
class ShapeData;
class ShapeMatcherController;
class ShapeRecognitor;
class ThornsHandler;
class ThornsInfectingHandler;
class VisibleItem;
class WallsHandler;
class ZOrdering;

// The playing field: the visible grid that mirrors the logical board, its layers, the
// conversions between cells, field and stage, the touch routing to the item handlers, and
// every component of the field.
class LevelField : public IPlacementUpdater, public ILevelShowing, public IDeleteable, public ISpriteChild {
public:
    LevelField();
    ~LevelField() override;
    // A memberwise copy would leave two fields sharing the same pieces, containers and handlers.
    // Deleting the copy also rules out moves, because no move constructor is then generated.
    LevelField(const LevelField&) = delete;
    LevelField& operator=(const LevelField&) = delete;

    void LastInit();
    // Empty body: the field does nothing at this stage of ILevelShowing, so calling it has no
    // effect.
    void PrepareForLevelShowing() override {}
    void OnShowingLevel(std::function<void()> onComplete) override;
    void OnLevelStart();
    void OnResize() override;
    void OnNormalizeCoords() override;
    void Delete() override;
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent) override;
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index) override;
    void RemoveFromParent() override;
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override;

    // Both sizes count cells and start at 0, so a walk over a board that has not been sized yet
    // visits nothing.
    int LevelWidth() const { return mLevelWidth; }
    int LevelHeight() const { return mLevelHeight; }

    // Grid access. Outside the board: the shared invalid piece.
    const std::shared_ptr<VisibleItem>& GetItem(int x, int y) const;
    void SetItemByLevelCoords(int x, int y, const std::shared_ptr<VisibleItem>& item);
    // The cell (x, y) and the draw position are passed apart, so a piece can already belong to its
    // cell while it is drawn somewhere else.
    std::shared_ptr<VisibleItem> SetNewItem(int type, int x, int y, int drawX, int drawY);
    std::shared_ptr<VisibleItem> SetExistingItem(const std::shared_ptr<VisibleItem>& item, int x, int y, int drawX, int drawY);
    void AddItemToSprite(const std::shared_ptr<VisibleItem>& item);
    // While a new piece is still above the board, the pieces are drawn clipped to the board,
    // so that it does not cross the frame; holds are counted per entering piece.
    void HoldEntryClip(bool hold);
    // A count and not a flag, because entries overlap: with two pieces entering the count is 2,
    // the first release leaves 1 and the clip stays on, and the second brings it to 0. A hold that
    // is not released keeps the clip on.
    bool IsEntryClipOn() const { return mEntryClipHolds > 0; }
    void MakeCellEmpty(int x, int y);
    void SwapItems(int x1, int y1, int x2, int y2);
    void ResetAllMarks();
    void ResetItemsSwappedAndFalledState();
    int GetGenericItemsTypeByShapeData(ShapeData& shape) const;
    // A hamster that left the board still stands, hidden, in the cell.
    bool IsGoneHamster(int x, int y) const;
    // LevelFlow calls this whenever it comes to rest, before the rewarding messages and the
    // end-of-level tests.
    void ZOrder();
    // The piece of every cell, rows from the top, each row from the left: action(x, y, piece).
    template <class Action>
    void ForEachItem(Action&& action) const
    {
        // A board 3 wide and 2 high gives (0,0), (1,0), (2,0), (0,1), (1,1), (2,1). Each piece is
        // fetched when its cell is reached, so a change that action makes to a later cell is seen
        // in the same walk. The piece arrives as a reference; action should copy the pointer if it
        // replaces that cell and still needs the old piece.
        for (int y = 0; y < mLevelHeight; ++y)
            for (int x = 0; x < mLevelWidth; ++x)
                action(x, y, GetItem(x, y));
    }

    void SetTouchDeniedVector(const std::vector<IntPoint>* cells);
    // A lesson holds input to its cells: touches elsewhere on the board do nothing.
    bool IsTouchDenied(int x, int y) const;
    void SetTouchableState(bool touchable);

    void SetPos(double x, double y);
    void SetSize(double width, double height);
    double Scale() const;

    // Works on one axis at a time, so a point takes two calls. The argument is a double, which
    // allows positions between two cells; the way back yields a whole cell index.
    double LevelCoordToSpriteCoord(double v) const;
    int SpriteCoordsToLevelCoords(double v) const;
    void LevelCoordsToGlobalCoords(double x, double y, engine::Point& out) const;
    // The result is written to out as whole cell indices. Passing it on to GetItem needs no bounds
    // check, since GetItem answers a cell off the board with the invalid piece.
    void GlobalCoordsToLevelCoords(double stageX, double stageY, IntPoint& out) const;
    void GetGlobalBoundingRectByTwoItems(const IntPoint& a, const IntPoint& b, engine::Rectangle& out) const;

    // GetItem gives this same object for different cells off the board, so a change made to it
    // would show up for all of them.
    const std::shared_ptr<VisibleItem>& InvalidItemInstance() const { return mInvalidItemInstance; }
    const std::shared_ptr<VisibleItem>& EmptyItemInstance() const { return mEmptyItemInstance; }
    // The getters from here on return a reference to the member and take no share in ownership.
    // Copy the pointer to keep a component alive beyond the field or across a call that may reset
    // the member.
    const std::shared_ptr<LevelFlow>& LevelFlowInstance() const { return mLevelFlow; }
    // The goal tests at the end of a turn do not use this object; they ask ZestrelGame for the
    // current level data.
    const std::shared_ptr<GamePlay::LevelField::LevelData>& LevelDataInstance() const { return mLevelData; }
    const std::shared_ptr<LevelFilling>& LevelFillingInstance() const { return mLevelFilling; }
    const std::shared_ptr<LevelFieldBackGroundController>& LevelFieldBackGroundControllerInstance() const { return mBackGroundController; }
    // Drives the ARRANGE_LEVEL step, which alternates with matching until one of the two has
    // nothing left to do.
    const std::shared_ptr<LevelArrangerHandler>& LevelArangerHandlerInstance() const { return mLevelArrangerHandler; }
    const std::shared_ptr<ItemsMovingHandler>& ItemsMovingHandlerInstance() const { return mItemsMovingHandler; }
    // Drives the MATCH_SHAPES step. After a player's move it must find a match, because
    // LevelFlow::OnUserMadeMove treats a false answer as a fatal error.
    const std::shared_ptr<ShapeMatcherController>& ShapeMatcherHandlerInstance() const { return mShapeMatcherController; }
    // The pieces, goals and effects as the match rules reach them; owns the collecter.
    const std::shared_ptr<LevelFieldMatching>& LevelFieldMatchingInstance() const { return mFieldMatching; }
    const std::shared_ptr<ShapeRecognitor>& ShapeRecognitorInstance() const { return mShapeRecognitor; }
    // Drives the RESHUFFLE step, which the flow tries last in its lists, once the other candidates
    // have found no work.
    const std::shared_ptr<ReshuffleController>& ReshuffleControllerInstance() const { return mReshuffleController; }
    // Thorns come before fire in the turn: when the thorns step completes, the flow goes on to
    // fire and not back to matching.
    const std::shared_ptr<ThornsInfectingHandler>& ThornsInfectingHandlerInstance() const { return mThornsInfectingHandler; }
    const std::shared_ptr<FireInfectingHandler>& FireInfectingHandlerInstance() const { return mFireInfectingHandler; }
    // Serves two steps of a player's move: WakeUpAnimals before the grass spreads and
    // ReSpawnAnimals after it, each tried at most once per move.
    const std::shared_ptr<AnimalsActionsHandler>& AllAnimalsActionsHandlerInstance() const { return mAnimalsActionsHandler; }
    const std::shared_ptr<FoxesActionsHandler>& FoxesActionsHandlerInstance() const { return mFoxesActionsHandler; }
    const std::shared_ptr<MolesActionsHandler>& MolesActionsHandlerInstance() const { return mMolesActionsHandler; }
    const std::shared_ptr<HamsterActionsHandler>& HamstersActionsHandlerInstance() const { return mHamstersActionsHandler; }
    const std::shared_ptr<HintsController>& HintsControllerInstance() const { return mHintsController; }
    const std::shared_ptr<MultipliersReseter>& MultipliersReseterInstance() const { return mMultipliersReseter; }
    const std::shared_ptr<ItemSelector>& ItemSelectorInstance() const { return mItemSelector; }
    // Started by OnGoalsDoneTester once the jumping pieces and the goal displays are both done;
    // its completion leads to the level-complete report.
    const std::shared_ptr<BerryCatching>& BerryCatchingInstance() const { return mBerryCatching; }
    const std::shared_ptr<OnGoalsCompleteItemsJumping>& OnGoalsCompleteItemsJumpingInstance() const { return mItemsJumping; }
    const std::shared_ptr<DoubleZestrelModeFX>& DoubleZestrelModeFXInstance() const { return mDoubleZestrelModeFX; }
    // Drives the GRASS_INFECTING step, which runs only in a turn begun by a player's move.
    const std::shared_ptr<GrassInfecting>& GrassInfecterInstance() const { return mGrassInfecting; }
    const std::shared_ptr<GingersPool>& GingersPoolInstance() const { return mGingersPool; }
    // Receives OnAllCascadesDone at each rest, when LevelFlow::IsAtRest already answers true.
    const std::shared_ptr<RewardingMessageController>& RewardingMessageControllerInstance() const { return mRewardingMessageController; }
    const std::shared_ptr<MatchScoreTextsController>& MatchScoreTextsControllerInstance() const { return mMatchScoreTextsController; }
    const std::shared_ptr<BerriesHandler>& BerriesHandlerInstance() const { return mBerriesHandler; }
    const std::shared_ptr<HoneycombHandler>& HoneycombHandlerInstance() const { return mHoneycombHandler; }
    const std::shared_ptr<BeehiveHandler>& BeehiveHandlerInstance() const { return mBeehiveHandler; }
    const std::shared_ptr<HoneyHandler>& HoneyHandlerInstance() const { return mHoneyHandler; }
    const std::shared_ptr<WallsHandler>& WallsHandlerInstance() const { return mWallsHandler; }
    const std::shared_ptr<FiresHandler>& FiresHandlerInstance() const { return mFiresHandler; }
    const std::shared_ptr<ThornsHandler>& ThornsHandlerInstance() const { return mThornsHandler; }
    const std::shared_ptr<MolesHandler>& MolesHandlerInstance() const { return mMolesHandler; }
    const std::shared_ptr<FoxesHandler>& FoxesHandlerInstance() const { return mFoxesHandler; }
    const std::shared_ptr<HamstersHandler>& HamstersHandlerInstance() const { return mHamstersHandler; }
    const std::shared_ptr<FlowersHandler>& FlowersHandlerInstance() const { return mFlowersHandler; }
    // LevelFlow calls ResetUsedState on it at each rest, so what it remembers as used lasts for
    // one turn of the flow.
    const std::shared_ptr<ItemsSwapper>& ItemsSwapperInstance() const { return mItemsSwapper; }
    const std::shared_ptr<BoostersActivator>& BoostersActivatorInstance() const { return mBoostersActivator; }
    const std::shared_ptr<ButterflyNetBase>& ButterflyNetBooster() const { return mButterflyNet; }
    const std::shared_ptr<RakeBase>& RakeBooster() const { return mRake; }
    const std::shared_ptr<SeedsBase>& SeedsBooster() const { return mSeeds; }
    const std::shared_ptr<AnimalSprayBase>& AnimalSprayBooster() const { return mAnimalSpray; }
    const std::shared_ptr<AllLevelWithMultipliersInfecter>& AllLevelWithMultipliersInfecterInstance() const { return mMultipliersInfecter; }

    // The effect containers come in pairs, one for normal and one for add blending, at three
    // depths: the back, under the pieces and on top. An effect is placed by choosing both its
    // depth and its blend mode.
    const std::shared_ptr<engine::DisplayObjectContainer>& GetBackEffectsNormalBlendingSprite() const { return mBackNormal; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GetBackEffectsAddBlendingSprite() const { return mBackAdd; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GetUnderItemsEffectsNormalBlendingSprite() const { return mUnderNormal; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GetUnderItemsEffectsAddBlendingSprite() const { return mUnderAdd; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GetItemsSprite() const { return mItemsSprite; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GetTopEffectsNormalBlendingSprite() const { return mTopNormal; }
    const std::shared_ptr<engine::DisplayObjectContainer>& GetTopEffectsAddBlendingSprite() const { return mTopAdd; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Sprite() const { return mSprite; }

private:
    void CreateHandlersInstances();
    void CreateLevelItems();
    void MakeSpares();
    void CreateBoosters();
    void Place(const std::shared_ptr<VisibleItem>& item, int x, int y, int drawX, int drawY);
    // The handler comes by reference, so a null result from HandlerOf has to be stopped before
    // this call.
    void RouteTouch(engine::TouchEvent& event, const std::shared_ptr<VisibleItem>& item, ItemHandlerBase& handler);
    // The kind's handler as a touch route, or null for kinds that take no touches.
    std::shared_ptr<ItemHandlerBase> HandlerOf(const VisibleItem& item) const;
    double CellSize() const { return mCellSize; }

    int mLevelWidth = 0;
    int mLevelHeight = 0;
    // One number serves both axes, so cells are square. It is a double, which leaves room for a
    // fractional size.
    double mCellSize = 40;
    int mEntryClipHolds = 0;
    // A flat list for a two-dimensional board. Going through GetItem and SetItemByLevelCoords
    // keeps the index order in one place.
    std::vector<std::shared_ptr<VisibleItem>> mItems;
    std::shared_ptr<VisibleItem> mInvalidItemInstance;
    std::shared_ptr<VisibleItem> mEmptyItemInstance;
    std::vector<IntPoint> mTouchableDeniedItems;
    bool mHasTouchDenied = false;

    std::shared_ptr<engine::DisplayObjectContainer> mSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mItemsSprite;
    std::shared_ptr<engine::DisplayObjectContainer> mBackNormal;
    std::shared_ptr<engine::DisplayObjectContainer> mBackAdd;
    std::shared_ptr<engine::DisplayObjectContainer> mUnderAdd;
    std::shared_ptr<engine::DisplayObjectContainer> mUnderNormal;
    std::shared_ptr<engine::DisplayObjectContainer> mTopNormal;
    std::shared_ptr<engine::DisplayObjectContainer> mTopAdd;

    // Members are released in reverse order of declaration, so the components below let go before
    // the level data, the containers and the pieces above. Moving a member changes that order.
    std::shared_ptr<GamePlay::LevelField::LevelData> mLevelData;
    std::shared_ptr<ShapeRecognitor> mShapeRecognitor;
    std::shared_ptr<LevelFilling> mLevelFilling;
    std::shared_ptr<ZOrdering> mZOrdering;
    // The flow refers back to the field by weak_ptr, so ownership runs one way and the two do not
    // keep each other alive.
    std::shared_ptr<LevelFlow> mLevelFlow;
    std::shared_ptr<LevelFieldBackGroundData> mBackGroundData;
    std::shared_ptr<LevelFieldBackGroundController> mBackGroundController;
    std::shared_ptr<ItemsShowingFXHandler> mItemsShowingFXHandler;
    std::shared_ptr<LevelArrangerHandler> mLevelArrangerHandler;
    std::shared_ptr<ItemsMovingHandler> mItemsMovingHandler;
    std::shared_ptr<ShapeMatcherController> mShapeMatcherController;
    std::shared_ptr<LevelFieldMatching> mFieldMatching;
    std::shared_ptr<ReshuffleController> mReshuffleController;
    std::shared_ptr<ThornsInfectingHandler> mThornsInfectingHandler;
    std::shared_ptr<FireInfectingHandler> mFireInfectingHandler;
    std::shared_ptr<AnimalsActionsHandler> mAnimalsActionsHandler;
    std::shared_ptr<FoxesActionsHandler> mFoxesActionsHandler;
    std::shared_ptr<MolesActionsHandler> mMolesActionsHandler;
    std::shared_ptr<HamsterActionsHandler> mHamstersActionsHandler;
    std::shared_ptr<HintsController> mHintsController;
    std::shared_ptr<MultipliersReseter> mMultipliersReseter;
    std::shared_ptr<ItemSelector> mItemSelector;
    std::shared_ptr<BerryCatching> mBerryCatching;
    std::shared_ptr<DoubleZestrelModeFX> mDoubleZestrelModeFX;
    std::shared_ptr<RewardingMessageController> mRewardingMessageController;
    std::shared_ptr<MatchScoreTextsController> mMatchScoreTextsController;
    std::shared_ptr<OnGoalsCompleteItemsJumping> mItemsJumping;
    std::shared_ptr<GingersPool> mGingersPool;
    std::shared_ptr<GrassInfecting> mGrassInfecting;
    std::shared_ptr<BerriesHandler> mBerriesHandler;
    std::shared_ptr<HoneycombHandler> mHoneycombHandler;
    std::shared_ptr<BeehiveHandler> mBeehiveHandler;
    std::shared_ptr<HoneyHandler> mHoneyHandler;
    std::shared_ptr<WallsHandler> mWallsHandler;
    std::shared_ptr<FiresHandler> mFiresHandler;
    std::shared_ptr<ThornsHandler> mThornsHandler;
    std::shared_ptr<MolesHandler> mMolesHandler;
    std::shared_ptr<FoxesHandler> mFoxesHandler;
    std::shared_ptr<HamstersHandler> mHamstersHandler;
    std::shared_ptr<FlowersHandler> mFlowersHandler;
    std::shared_ptr<ItemsSwapper> mItemsSwapper;
    std::shared_ptr<ButterflyNetBase> mButterflyNet;
    std::shared_ptr<RakeBase> mRake;
    std::shared_ptr<SeedsBase> mSeeds;
    std::shared_ptr<AnimalSprayBase> mAnimalSpray;
    std::shared_ptr<BoostersActivator> mBoostersActivator;
    std::shared_ptr<AllLevelWithMultipliersInfecter> mMultipliersInfecter;
    std::vector<std::shared_ptr<IPlacementUpdater>> mPlacementUpdaters;
    bool mDeleted = false;
};
