/*
 * Gives the matching rules, the collecter and the jars one board object behind three interfaces,
 * so they can work on cells (x, y) without reaching for pieces, layers or the score display. Calls
 * come in from objects such as OneStepShapesMatcher, which read cells, start motions and effects,
 * and learn of the end through a Done callback or by polling. Completions that have to wait are
 * parked in numbered slots shared by pieces and effects. Init must follow construction before the
 * collecter and rings can be used.
 */
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Common/AnimationUtils/SingleAnimation.h"
#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/ICollectingField.h"
#include "GamePlay/LevelField/Matching/FXPools/EffectsPool.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/IMatchOfFiveField.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "TouchableRequests.h"
#include "engine/core/CallbackSlot.h"
#include "engine/anim/Animatable.h"

class BorderJams;
class ByFiveInfectedItemFX;
class ByFourInfectedItemFX;
class InMatchItemExplosions;
class ItemDotsFXController;
class ItemPlusOneMultiplierFastController;
namespace AngularShapeFX {
class AngularShapeEffects;
}
namespace ShapeGlow {
class ShapeFX;
}
// Only declared, although EffectsStage returns it by value: a declaration may name an incomplete
// return type, but code that defines or calls EffectsStage needs the full struct.
struct ShapeEffectsStage;
class ItemsCollecter;
class MatchOfFiveCollecter;
class VisibleItem;

// The level field as the match rules, the collecter and the jars see it: the one place
// where they meet the pieces, the handlers, the HUD and the sounds. Owns the collecter, the
// particle rings and the jars for the level.
class LevelFieldMatching : public IMatchField,
                           public ICollectingField,
                           public IMatchOfFiveField,
                           public engine::Animatable,
                           public IDeleteable,
                           public std::enable_shared_from_this<LevelFieldMatching> {
public:
    using Done = IMatchField::Done;
    using LayerDone = IMatchField::LayerDone;

    LevelFieldMatching(int width, int height);
    // Has no inline body because the effect pools are unique_ptrs to templates over types that are
    // merely forward-declared above, and destroying them can need those types complete.
    ~LevelFieldMatching() override;

    // Makes the collecter and the rings and joins the clock; apart from construction,
    // which cannot hand out itself.
    void Init();
    // Like the other accessors that return a shared_ptr, this hands out the member itself by const
    // reference. It reads null until the member is set, and a caller that wants to keep the object
    // must copy the shared_ptr.
    const std::shared_ptr<ItemsCollecter>& ItemsCollecterInstance() const { return mItemsCollecter; }
    const std::shared_ptr<InMatchItemExplosions>& InMatchItemExplosionsInstance() const { return mInMatchItemExplosions; }
    const std::shared_ptr<BorderJams>& BorderJamsInstance() const { return mBorderJams; }
    // The pool must exist before this or the next accessor is called, since the unique_ptr is
    // dereferenced directly. The field stays the sole owner, so the reference is good only while
    // the field lives.
    WaitedEffects<ByFourInfectedItemFX>& ByFourInfectedItemFXPoolInstance() { return *mByFourInfectedItemFXPool; }
    WaitedEffects<ByFiveInfectedItemFX>& ByFiveInfectedItemFXPoolInstance() { return *mByFiveInfectedItemFXPool; }
    const std::shared_ptr<ItemPlusOneMultiplierFastController>& ItemPlusOneMultiplierFastControllerInstance() const
    {
        return mItemPlusOneMultiplierFastController;
    }
    const std::shared_ptr<ItemDotsFXController>& ItemDotsFXControllerInstance() const { return mItemDotsFXController; }

    // Coordinates are column first and start at 0. OneStepShapesMatcher asks this for each cell
    // when it starts a displacement and again while it polls for the end, so the answer must
    // follow the cell's current contents.
    int ItemType(int x, int y) const override;
    int Multiplier(int x, int y) const override;
    bool SwappedInLastMove(int x, int y) const override;
    bool FalledInLastMove(int x, int y) const override;
    int LayersCount(int x, int y) const override;
    bool IsThornInDestroying(int x, int y) const override;
    void JamVisuallyMultiply(int x, int y, int direction, bool allowed, Done onDone) override;
    void IncMultiplierTextureAndData(int x, int y) override;
    void StartByFourInfectedFX(int x, int y, Done onDone) override;
    void AddFastPlusOne(int x, int y) override;
    void DestroyTopMostLayer(int x, int y, LayerDone onDone) override;
    void ExtinguishTopMostLayer(int x, int y, LayerDone onDone) override;
    void RemoveWall(int x, int y) override;
    void RemoveFire(int x, int y) override;
    void FireExtinguished() override;
    void DestroyThorn(int x, int y, Done onDone) override;
    void RemoveThorn(int x, int y) override;
    void IncDestroyedThornsFromLastMatch() override;
    void Stun(int x, int y) override;
    void AddJamOnBorder(int x, int y, double delay, int direction) override;
    void AddForce(int x, int y, double fx, double fy) override;
    // OneStepShapesMatcher calls this in each stage for every cell whose item type can be
    // displaced, with that stage's delay and preset: preset 1 for the first stage, 2 for lines of
    // five.
    void StartDisplacement(int x, int y, double delay, int preset) override;
    // Polled from OneStepShapesMatcher::advanceTime. It gates both the second stage and the end of
    // the step, so a single displaceable cell that keeps answering false holds the whole step
    // open.
    bool IsDisplacementComplete(int x, int y) const override;
    void StartCollapseMove(int fromX, int fromY, int pivotX, int pivotY, Done onArrived) override;
    void RemoveHoneycomb(int x, int y) override;
    void RemoveBeehive(int x, int y) override;
    void SetNewItem(int x, int y, int type) override;
    void StartSpawnAnimation(int x, int y, Done onSpawned) override;
    void ResetMarkedItemsForCollecting() override;
    void MarkItemForCollecting(int x, int y) override;
    void MarkMatchOfFivePivotItemIfNotExist(int x, int y) override;
    void CollectMarkedItems(Done onDone) override;
    void StartAngularShapeEffects(ShapeData& shape, Done onDone) override;
    void StartFiveLineEffects(ShapeData& shape, Done onDone) override;
    void StartByFiveInfectedFX(int x, int y, Done onDone) override;
    void AddScore(int score) override;
    // The matching step calls this once per stage, after the loop that starts the matchers, so
    // points added by then show in one refresh instead of one per shape.
    void UpdateScoreBar() override;
    // The cell position is in doubles so that it can fall between cells: the middle of columns 2
    // and 3 is 2.5.
    void ShowMatchFlyingScore(int score, int colour, double cellX, double cellY) override;
    void IncrementCascadesCount() override;
    // The matching step calls this just before it starts each shape's matcher, so lines of five
    // are not counted until the second stage begins.
    void IncrementMatchesCount() override;
    void IncrementBerriesCount(int count) override;
    void PlayMatchChainSound(int number) override;
    int MatchChainSoundsCount() const override;
    // The matching step reads this together with the cascade counter: shapes reach the play
    // statistics only when this is true and the counter is 1.
    bool WasSwapUsed() const override;
    void CountShapeForPlayStatistics(int shapeType) override;
    bool HasCollectPatternsGoal() const override;
    int PatternTypeNeededNow() const override;
    bool NeedShapeNow(ShapeData& shape) const override;
    void TakeShape(ShapeData& shape, Done onDone) override;
    bool IsMultiplyAllowed(int berryType) const override;
    // A matching step reports active before it looks for shapes, and idle either when it finds
    // none or after the last displacement ends. The pointer serves as an identity, so both calls
    // must pass the same one.
    void OnComponentBecomeActive(const void* reporter) override;
    void OnComponentBecomeIdle(const void* reporter) override;

    bool HasResourceGoals() const override;
    bool HasResourceGoalFor(int type) const override;
    bool HasGingerGoal() const override;
    bool HasGinger(int x, int y) const override;
    void ReleaseGingerToGoal(int x, int y) override;
    void DestroyIce(int x, int y, Done onDone) override;
    void VanishBerry(int x, int y, Done onDone) override;
    void VanishHamster(int x, int y, Done onDone) override;
    void AddItemToGoal(int x, int y) override;
    void RemoveBerry(int x, int y) override;
    void RemoveHamster(int x, int y) override;
    void RemoveWithoutGoal(int x, int y) override;
    void SetNewBerry(int x, int y, int type, bool withGinger) override;
    void PlayItemStartFlySound() override;
    void StartMatchOfFiveCollecter(int x, int y, Done onDone) override;
    void AdvanceMatchOfFiveCollecters(double seconds) override;
    void ReleaseMatchOfFiveCollecters() override;

    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    bool IsItemMarkedForMatchOfFive(int x, int y) const override;
    engine::Point PiecePosition(int x, int y) const override;
    void SetPiecePosition(int x, int y, const engine::Point& position) override;
    void BringPieceToFront(int x, int y) override;
    void HidePiece(int x, int y) override;
    std::shared_ptr<engine::DisplayObjectContainer> ItemsLayer() const override;
    std::shared_ptr<engine::DisplayObjectContainer> TopEffectsLayer() const override;
    std::shared_ptr<engine::DisplayObjectContainer> ToGoalLayer() const override;
    engine::Point FieldToGoalLayer(const engine::Point& fieldPosition) const override;
    engine::Point GoalCentre(int colour) const override;
    void AddInstantCollected(int colour, int count) override;
    void AddBigExplosion(const engine::Point& fieldPosition) override;
    bool IsMobile() const override;
    std::shared_ptr<engine::Texture> BerryTexture(int colour) const override;
    // Returns a reference, so the vector must outlive the call. Entries of a std::map such as
    // mDigitsByColour keep their address while other colours are added, so a reference to one
    // colour's digits is not upset by a request for another.
    const std::vector<std::shared_ptr<engine::Texture>>& Digits(int colour) const override;
    std::vector<std::shared_ptr<engine::Texture>> ShineFrames() const override;
    std::shared_ptr<engine::Texture> JarTexture() const override;
    std::shared_ptr<engine::Texture> JarGlowTexture() const override;
    std::shared_ptr<engine::Texture> JarStarTexture() const override;

    void advanceTime(double seconds) override;
    // Teardown is a call of its own, apart from the destructor, because holders of a shared_ptr
    // can keep the object alive past it.
    void Delete() override;

private:
    // One piece on its way from start to end. The shared_ptr keeps the piece alive for the trip
    // even if its cell lets go of it, and onArrived stays with the move it belongs to.
    struct CollapseMove {
        std::shared_ptr<VisibleItem> item;
        engine::Point start, end;
        SingleAnimation track;
        Done onArrived;
    };

    // Returns a shared_ptr by value, so the caller's copy keeps the piece alive even if the cell
    // is emptied while the caller still works on it.
    std::shared_ptr<VisibleItem> Piece(int x, int y) const;
    // The level model's goal taking this type, when the HUD shows no resource goals.
    bool ModelGoalFor(int type) const;
    // Made when first asked: the field is still being built when this is.
    ShapeEffectsStage EffectsStage() const;
    void MakeEffects();
    // Fills the pools at the level's first frame, once the field and its layers exist.
    void WarmUpEffects();
    void CreditModelGoal(int type, int count) const;

    int mWidth;
    int mHeight;
    // Completions waiting for a berry or an effect: the callbacks handed on carry only the
    // slot's number, so they fit std::function's own buffer. Slots are reused, never freed.
    std::vector<Done> mParkedDones;
    // Numbers of the slots in mParkedDones that are open for reuse. With slots 0 and 1 taken,
    // giving back 0 lets the next completion go into 0, and the vector stays at two entries.
    std::vector<std::uint32_t> mFreeParkedDones;
    // Takes over the completion and returns the number by which Unpark finds it again.
    std::uint32_t Park(Done done);
    // Hands the completion back by value, so it can be called after its slot is released. Calling
    // it in place would be risky: a completion that parks another may grow the vector and move the
    // function being run. Use each number once, as the slot may then belong to another completion.
    Done Unpark(std::uint32_t slot);
    std::shared_ptr<ItemsCollecter> mItemsCollecter;
    std::shared_ptr<InMatchItemExplosions> mInMatchItemExplosions;
    std::shared_ptr<BorderJams> mBorderJams;
    std::unique_ptr<WaitedEffects<ByFourInfectedItemFX>> mByFourInfectedItemFXPool;
    std::unique_ptr<WaitedEffects<ByFiveInfectedItemFX>> mByFiveInfectedItemFXPool;
    std::shared_ptr<ItemPlusOneMultiplierFastController> mItemPlusOneMultiplierFastController;
    std::shared_ptr<ItemDotsFXController> mItemDotsFXController;
    // No accessor exposes this pool or the next, unlike the two infected-item pools above, so
    // effects can be taken from them only inside this class.
    std::unique_ptr<WaitedEffects<AngularShapeFX::AngularShapeEffects>> mAngularShapeEffects;
    std::unique_ptr<WaitedEffects<ShapeGlow::ShapeFX>> mShapeFXs;
    bool mEffectsWarm = false;
    // Callbacks handed to pieces and effects hold only a guarded slot (and a parked
    // completion's number): they fit std::function's own room.
    engine::CallbackGuard<LevelFieldMatching> mCallbacks;
    static constexpr int EFFECTS_LAYER_ROOM = 128;
    static constexpr int BERRY_COLOURS = 6;
    static constexpr std::size_t PREPARED_JARS = 2;
    // Mutable so that Digits, which is const, can add a colour's textures when they are asked for.
    mutable std::map<int, std::vector<std::shared_ptr<engine::Texture>>> mDigitsByColour;
    std::vector<std::shared_ptr<MatchOfFiveCollecter>> mMatchOfFiveCollectersPool;
    std::vector<std::shared_ptr<MatchOfFiveCollecter>> mMatchOfFiveCollecters;
    // Each move sits behind a unique_ptr, so its address and that of its track stay fixed when the
    // vector grows or closes a gap.
    std::vector<std::unique_ptr<CollapseMove>> mCollapseMoves;
    // Maps a reporter's address to its request id, so the idle call can find what the active call
    // set up. The key is only hashed and compared; nothing can be read through it.
    std::unordered_map<const void*, TouchableRequests::RequesterId> mRequesters;
};
