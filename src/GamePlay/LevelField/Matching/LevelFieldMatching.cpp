/*
 * Connects the match rules with the running game: it reads and changes pieces by cell, starts
 * match effects, plays sounds and credits score and goals. Init builds the collecter, the
 * explosions and the effect pools, which the other methods then rely on. Some completions are
 * parked in numbered slots and fetched when a piece or an effect reports its end. Goal credit goes
 * to the HUD displays where they exist and otherwise to the level's own records. The clock steps
 * advanceTime until Delete takes this object off it and drops the parked completions uncalled.
 */
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"

#include <algorithm>
#include <utility>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"
#include "Common/GameOptions/SoundsCountConstants.h"
#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/Interfaces/HUD/IExtinguishFiresGoalHUD.h"
#include "Common/Interfaces/HUD/IGingerGoalHUD.h"
#include "Common/Interfaces/HUD/IGoalsHUD.h"
#include "Common/Interfaces/HUD/IPatternsGoalHUD.h"
#include "Common/Interfaces/HUD/IResourceGoalHUD.h"
#include "Common/Interfaces/HUD/IResourceGoalsHUD.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundRoutines.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "GamePlay/CoreGamePlayActions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/FoxItem/FoxItem.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/Items/BeehiveItem/BeehiveItem.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/FireItem/FireItem.h"
#include "GamePlay/Items/FlowerItem/FlowerItem.h"
#include "GamePlay/Items/HoneyItem/HoneyItem.h"
#include "GamePlay/Items/ThornItem/ThornItem.h"
#include "GamePlay/Items/WallItem/WallItem.h"
#include "GamePlay/Items/HamsterItem/HamsterItem.h"
#include "GamePlay/Items/MoleItem/MoleItem.h"
#include "GamePlay/Items/Displacementer.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/Gingers/GingersPool.h"
#include "GamePlay/LevelField/ItemsHandlers/BeehiveHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/FiresHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/FlowersHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HamstersHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HoneyHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HoneycombHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/ThornsHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/WallsHandler.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemsSwapper.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"
#include "GamePlay/VisibleItemsPool.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/ItemsCollecter.h"
#include "GamePlay/LevelField/Matching/BorderJams/BorderJam.h"
#include "GamePlay/LevelField/Matching/ByFiveInfectedItemFX/ByFiveInfectedItemFX.h"
#include "GamePlay/LevelField/Matching/ByFourInfectedItemFX/ByFourInfectedItemFX.h"
#include "GamePlay/LevelField/Matching/ItemDotsFX/ItemDotsFXController.h"
#include "GamePlay/LevelField/Matching/ItemPlusOneMultiplierFast/ItemPlusOneMultiplierFast.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShapeEffects.h"
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeGlow/ShapeFX.h"
#include "GamePlay/LevelField/Matching/AfterMatchItemCllecting/MathOfFiveCollecter/MatchOfFiveCollecter.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/InMatchItemExplosion/InMatchItemExplosions.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreTextsController.h"
#include "GamePlay/LevelField/RewardingMessages/RewardingMessageController.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/geom/Rectangle.h"

namespace {

// Looked up afresh at each call, and null is possible. Piece and EffectsStage test for that, while
// the one-line forwarders such as RemoveWall use the result directly and so need a live field.
std::shared_ptr<::LevelField> Field() { return GamePlay::LevelFieldInstance(); }

std::shared_ptr<IGoalsHUD> Goals()
{
    const auto hud = GamePlay::HUDInstance();
    return hud ? hud->GoalsHUDInstance() : nullptr;
}

std::shared_ptr<IResourceGoalsHUD> ResourceGoals()
{
    const auto goals = Goals();
    return goals ? goals->GetResourceGoals() : nullptr;
}

// The goal records kept with the level data, apart from the displays that Goals() finds in the
// HUD. They can exist without a HUD, which makes them the fallback when goals are credited.
std::shared_ptr<GoalsData> ModelGoals()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    return level ? level->GoalsDataInstance() : nullptr;
}

std::shared_ptr<GamePlayLevelField_ResourceGetters> LevelFieldTextures()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayLevelField_ResourceGettersInstance() : nullptr;
}

std::shared_ptr<GamePlayFX_ResourceGetters> FXTextures()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayFX_ResourceGettersInstance() : nullptr;
}

}  // namespace

LevelFieldMatching::LevelFieldMatching(int width, int height) : mWidth(width), mHeight(height) {}
LevelFieldMatching::~LevelFieldMatching() = default;

// shared_from_this needs a shared_ptr that already owns this object, so this work can't be done in
// the constructor.
void LevelFieldMatching::Init()
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    mItemsCollecter = std::make_shared<ItemsCollecter>(mWidth, mHeight, shared_from_this(), clock);
    const auto fx = FXTextures();
    mInMatchItemExplosions = std::make_shared<InMatchItemExplosions>(fx ? fx->GetMatchItemExplosionParticle_Texture() : nullptr,
                                                                     fx ? fx->GetMatchItemExplosionParticleBig_Texture() : nullptr, clock);
    mInMatchItemExplosions->Init();
    // Must come after mInMatchItemExplosions is set: MakeEffects copies a weak pointer to it into
    // the factories, and that pointer would stay empty if it were taken earlier.
    MakeEffects();
    if (clock) clock->add(shared_from_this());
}

// Gathers what an effect needs from the board. Without a field or common parameters the layer or
// the cell size keeps its default value.
ShapeEffectsStage LevelFieldMatching::EffectsStage() const
{
    const auto field = Field();
    ShapeEffectsStage stage;
    if (field) stage.layer = field->GetTopEffectsNormalBlendingSprite();
    if (const auto parameters = ZestrelGame::CommonParametersInstance()) stage.cellSize = parameters->LevelCellSize();
    // The field is looked up again inside the lambda instead of being captured, so an effect that
    // keeps its stage does not keep the field alive with it.
    stage.pieceAt = [](int x, int y) {
        const auto field = Field();
        return field ? field->GetItem(x, y) : nullptr;
    };
    return stage;
}

void LevelFieldMatching::MakeEffects()
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    const auto fx = FXTextures();
    // Takes a pointer to a getter and calls it on fx, giving null when there are no FX resources.
    // Passing &GamePlayFX_ResourceGetters::GetItemShine_Texture, for example, yields
    // fx->GetItemShine_Texture().
    auto texture = [fx](auto getter) { return fx ? ((*fx).*getter)() : nullptr; };
    std::vector<std::shared_ptr<engine::Texture>> dots;
    // The list gets DOTS_COUNT entries even without resources; they are null then.
    for (int i = 0; i < ItemDotsFX::DOTS_COUNT; ++i) dots.push_back(fx ? fx->GetInfectedItemDots_Texture(i) : nullptr);
    const auto plusOne0 = fx ? fx->GetPlusOneMultiplier_Texture(0) : nullptr;
    const auto plusOne1 = fx ? fx->GetPlusOneMultiplier_Texture(1) : nullptr;
    const auto sable = texture(&GamePlayFX_ResourceGetters::GetInfectedItemSable_Texture);
    const auto shine = texture(&GamePlayFX_ResourceGetters::GetItemShine_Texture);
    const auto shine02 = texture(&GamePlayFX_ResourceGetters::GetItemShine02_Texture);
    const auto arrow = texture(&GamePlayFX_ResourceGetters::GetMatchDirectionArrow_Texture);
    const auto siluet = texture(&GamePlayFX_ResourceGetters::GetBerrySiluet_Texture);
    const auto jam = texture(&GamePlayFX_ResourceGetters::GetBorderJam_Texture);
    // The pools are members of this object, so a factory that held a shared pointer to it would
    // form a cycle and keep both alive. The factories use lock() without a test, which relies on
    // new effects being made only while this object lives.
    std::weak_ptr<LevelFieldMatching> self = weak_from_this();
    std::weak_ptr<InMatchItemExplosions> explosions = mInMatchItemExplosions;
    std::weak_ptr<engine::Clock> weakClock = clock;
    // Made in the match rules' order: jams, rings (made above), by-four, by-five, the two controllers.
    mBorderJams = std::make_shared<BorderJams>([self, jam] {
        const auto me = self.lock();
        const auto stage = me->EffectsStage();
        return std::make_shared<BorderJam>(jam, stage.layer, stage.cellSize);
    });
    const ByFourInfectedItemFX::Textures byFour{sable, dots, plusOne0, plusOne1};
    mByFourInfectedItemFXPool = std::make_unique<WaitedEffects<ByFourInfectedItemFX>>([self, byFour, weakClock] {
        return std::make_shared<ByFourInfectedItemFX>(byFour, self.lock()->EffectsStage().layer, weakClock);
    });
    mByFiveInfectedItemFXPool = std::make_unique<WaitedEffects<ByFiveInfectedItemFX>>([self, sable, shine02, explosions, weakClock] {
        return std::make_shared<ByFiveInfectedItemFX>(sable, shine02, explosions, self.lock()->EffectsStage().layer, weakClock);
    });
    mItemPlusOneMultiplierFastController = std::make_shared<ItemPlusOneMultiplierFastController>(plusOne0);
    mItemDotsFXController = std::make_shared<ItemDotsFXController>(dots);
    mAngularShapeEffects = std::make_unique<WaitedEffects<AngularShapeFX::AngularShapeEffects>>([self, shine, arrow, explosions, weakClock] {
        return std::make_shared<AngularShapeFX::AngularShapeEffects>(AngularShapeFX::AngularShapeEffects::Textures{shine, arrow},
                                                                      self.lock()->EffectsStage(), explosions, weakClock);
    });
    mShapeFXs = std::make_unique<WaitedEffects<ShapeGlow::ShapeFX>>([self, shine, siluet, arrow, weakClock] {
        return std::make_shared<ShapeGlow::ShapeFX>(ShapeGlow::ShapeFX::Textures{shine, siluet, arrow}, self.lock()->EffectsStage(), weakClock);
    });
    // These three are stepped by the clock directly. The WaitedEffects pools are not added here;
    // their effects receive the weak clock pointer instead.
    if (clock) {
        clock->add(mBorderJams);
        clock->add(mItemPlusOneMultiplierFastController);
        clock->add(mItemDotsFXController);
    }
}

// Null when there is no field, and the callers that test the result treat an empty cell the same
// way. Callers that use it untested, such as SetPiecePosition and HidePiece, need an occupied
// cell.
std::shared_ptr<VisibleItem> LevelFieldMatching::Piece(int x, int y) const
{
    const auto field = Field();
    return field ? field->GetItem(x, y) : nullptr;
}

int LevelFieldMatching::ItemType(int x, int y) const
{
    const auto piece = Piece(x, y);
    return piece ? piece->Type() : Item::INVALID_ITEM;
}

// Zero also stands for an empty cell and for a piece that is not a berry, so it does not prove
// that a plain berry is there. AddItemToGoal adds one to turn it into a count.
int LevelFieldMatching::Multiplier(int x, int y) const
{
    const auto piece = Piece(x, y);
    return piece && piece->IsBerry() ? static_cast<BerryItem&>(*piece).Multiplier() : 0;
}

bool LevelFieldMatching::SwappedInLastMove(int x, int y) const
{
    const auto piece = Piece(x, y);
    return piece && piece->SwappedInLastMove();
}

bool LevelFieldMatching::FalledInLastMove(int x, int y) const
{
    const auto piece = Piece(x, y);
    return piece && piece->FalledInLastMove();
}

// Stores a completion and returns its slot number, so a callback needs to capture just that
// number. With both lists empty the first call makes slot 0, and a second call while 0 is taken
// makes slot 1. Once Unpark(0) has run, the next call gets 0 again and the list does not grow.
std::uint32_t LevelFieldMatching::Park(Done done)
{
    if (mFreeParkedDones.empty()) {
        mFreeParkedDones.push_back(static_cast<std::uint32_t>(mParkedDones.size()));
        mParkedDones.emplace_back();
    }
    const std::uint32_t slot = mFreeParkedDones.back();
    mFreeParkedDones.pop_back();
    mParkedDones[slot] = std::move(done);
    return slot;
}

LevelFieldMatching::Done LevelFieldMatching::Unpark(std::uint32_t slot)
{
    // After Delete has cleared the slots an old number is out of range, and a late callback gets
    // null and does nothing.
    if (slot >= mParkedDones.size()) return nullptr;
    mFreeParkedDones.push_back(slot);
    // The exchange empties the slot as it hands the completion out. The caller runs it afterwards,
    // so a completion that parks another one may receive this same slot without overwriting
    // itself.
    return std::exchange(mParkedDones[slot], nullptr);
}

void LevelFieldMatching::JamVisuallyMultiply(int x, int y, int direction, bool allowed, Done onDone)
{
    // The cast is not checked, so the cell must hold a berry. The same goes for DestroyIce and
    // VanishBerry.
    auto berry = std::static_pointer_cast<BerryItem>(Piece(x, y));
    // Parking comes before the berry starts because the callback captures the slot number.
    const std::uint32_t slot = Park(std::move(onDone));
    berry->JamVisuallyMultiply(direction, allowed, BerryItem::Callback(mCallbacks.Make(weak_from_this(), [slot](LevelFieldMatching& me, const std::shared_ptr<BerryItem>&) {
        if (const auto done = me.Unpark(slot)) done();
    })));
}

void LevelFieldMatching::DestroyIce(int x, int y, Done onDone)
{
    auto berry = std::static_pointer_cast<BerryItem>(Piece(x, y));
    berry->DestroyIce([onDone = std::move(onDone)](const std::shared_ptr<BerryItem>&) { onDone(); });
}

// Berries in ice, other pieces and empty cells are left as they are, without an error.
void LevelFieldMatching::IncMultiplierTextureAndData(int x, int y)
{
    const auto piece = Piece(x, y);
    if (piece && piece->IsBerryWithoutIce()) static_cast<BerryItem&>(*piece).IncMultiplierTextureAndData();
}

// This and the six methods below go through the handler for the kind of item instead of touching
// the piece, and they expect both the field and that handler to exist.
void LevelFieldMatching::RemoveWall(int x, int y) { Field()->WallsHandlerInstance()->RemoveWall(x, y); }
void LevelFieldMatching::RemoveFire(int x, int y) { Field()->FiresHandlerInstance()->RemoveFire(x, y); }
void LevelFieldMatching::RemoveThorn(int x, int y) { Field()->ThornsHandlerInstance()->RemoveThorn(x, y); }
void LevelFieldMatching::RemoveHoneycomb(int x, int y) { Field()->HoneycombHandlerInstance()->RemoveHoneycomb(x, y); }
void LevelFieldMatching::RemoveBeehive(int x, int y) { Field()->BeehiveHandlerInstance()->RemoveBeehive(x, y); }
void LevelFieldMatching::RemoveBerry(int x, int y) { Field()->BerriesHandlerInstance()->RemoveBerry(x, y); }
void LevelFieldMatching::RemoveHamster(int x, int y) { Field()->HamstersHandlerInstance()->RemoveHamster(x, y); }

// A piece that is neither fox nor mole is ignored, but the cell must not be empty because the item
// is used without a test.
void LevelFieldMatching::Stun(int x, int y)
{
    const auto& item = Field()->GetItem(x, y);
    if (item->IsFox())
        std::static_pointer_cast<FoxItem>(item)->Stun();
    else if (item->IsMole())
        std::static_pointer_cast<MoleItem>(item)->Stun();
}

// Without a fires goal display the level's own record takes the credit, as for resources;
// a level without a fires goal credits nothing, and the hit still ends.
void LevelFieldMatching::FireExtinguished()
{
    const auto goals = Goals();
    if (const auto fires = goals ? goals->GetExtinguishFiresGoal() : nullptr) {
        fires->FireExtinguished();
        return;
    }
    const auto model = ModelGoals();
    if (const auto record = model ? model->GetExtinguishFiresGoal() : nullptr) {
        record->AddExtinguished(1);
        // A HUD can be present without a fires display, so it is refreshed here after the record
        // has changed.
        if (const auto hud = GamePlay::HUDInstance()) hud->UpdateHUD();
    }
}

// Walls, flowers and fires report their own count. Zero means an empty cell or another kind of
// piece.
int LevelFieldMatching::LayersCount(int x, int y) const
{
    const auto piece = Piece(x, y);
    if (!piece) return 0;
    if (piece->IsWall()) return static_cast<WallItem&>(*piece).LayersCount();
    if (piece->IsFlower()) return static_cast<FlowerItem&>(*piece).LayersCount();
    if (piece->IsFire()) return static_cast<FireItem&>(*piece).LayersCount();
    return 0;
}

bool LevelFieldMatching::IsThornInDestroying(int x, int y) const
{
    const auto piece = Piece(x, y);
    return piece && piece->IsThorn() && static_cast<ThornItem&>(*piece).IsInDestroying();
}

// Whatever is not a wall is treated as a flower without a further test, so the caller must have
// made sure that the cell holds one of the two.
void LevelFieldMatching::DestroyTopMostLayer(int x, int y, LayerDone onDone)
{
    const auto piece = Piece(x, y);
    if (piece->IsWall())
        static_cast<WallItem&>(*piece).DestroyTopMostLayer(std::move(onDone));
    else
        static_cast<FlowerItem&>(*piece).DestroyTopMostLayer(std::move(onDone));
}

// The cell must hold a fire; neither its presence nor its kind is tested here.
void LevelFieldMatching::ExtinguishTopMostLayer(int x, int y, LayerDone onDone)
{
    static_cast<FireItem&>(*Piece(x, y)).ExtinguishTopMostLayer(std::move(onDone));
}

void LevelFieldMatching::DestroyThorn(int x, int y, Done onDone)
{
    // Parked as in JamVisuallyMultiply, so the completion runs when the thorn reports back and is
    // skipped once Delete has cleared the slots.
    const std::uint32_t slot = Park(std::move(onDone));
    static_cast<ThornItem&>(*Piece(x, y)).Destroy(ThornItem::Callback(mCallbacks.Make(weak_from_this(), [slot](LevelFieldMatching& me, const std::shared_ptr<VisibleItem>&) {
        if (const auto done = me.Unpark(slot)) done();
    })));
}

void LevelFieldMatching::IncDestroyedThornsFromLastMatch() { Field()->ThornsInfectingHandlerInstance()->IncDestroyedThornsFromLastMatch(); }

void LevelFieldMatching::StartSpawnAnimation(int x, int y, Done onSpawned)
{
    const auto piece = Piece(x, y);
    auto spawned = [onSpawned = std::move(onSpawned)](const std::shared_ptr<VisibleItem>&) { onSpawned(); };
    if (piece->IsBeehive())
        static_cast<BeehiveItem&>(*piece).StartSpawnAnimation(std::move(spawned));
    else if (piece->IsHoney())
        static_cast<HoneyItem&>(*piece).StartSpawnAnimation(std::move(spawned));
    else
        onSpawned();
}

void LevelFieldMatching::AddForce(int x, int y, double fx, double fy)
{
    if (const auto piece = Piece(x, y)) piece->DisplacementerInstance().AddForce(fx, fy);
}

void LevelFieldMatching::StartDisplacement(int x, int y, double delay, int preset)
{
    if (const auto piece = Piece(x, y)) piece->DisplacementerInstance().Start(delay, preset);
}

// An empty cell counts as complete, so a caller waiting for a group of cells is not held up by one
// whose piece has gone.
bool LevelFieldMatching::IsDisplacementComplete(int x, int y) const
{
    const auto piece = Piece(x, y);
    return !piece || piece->DisplacementerInstance().IsComplete();
}

void LevelFieldMatching::StartCollapseMove(int fromX, int fromY, int pivotX, int pivotY, Done onArrived)
{
    // Allocated on its own because the track callback keeps a raw pointer to it. That pointer
    // stays valid when mCollapseMoves grows or shifts, as the vector moves the owning pointers and
    // not the object.
    auto move = std::make_unique<CollapseMove>();
    move->item = Piece(fromX, fromY);
    // Both ends are read once, so the target does not change if the pivot piece moves later. Both
    // cells must be occupied.
    move->start = engine::Point(static_cast<float>(move->item->X()), static_cast<float>(move->item->Y()));
    const auto pivot = Piece(pivotX, pivotY);
    move->end = engine::Point(static_cast<float>(pivot->X()), static_cast<float>(pivot->Y()));
    move->onArrived = std::move(onArrived);
    move->track.InitFromGlobalPool("HoneyCombineTween");
    auto* raw = move.get();
    const auto& data = move->track.GetSingleAnimationData();
    move->track.Start(data->DefaultDelay(), data->DefaultDuration(), [raw](SingleAnimation&, const AnimationFrameData* frame) {
        // The frame's x is a percentage of the way. From 40 to 80 a frame with x 25 gives t 0.25
        // and position 50, while x 120 is clamped to 1 and stops at 80. A missing frame puts the
        // piece at the end point.
        const double t = frame ? std::clamp(frame->x / 100, 0.0, 1.0) : 1.0;
        raw->item->SetPos(raw->start.x + (raw->end.x - raw->start.x) * t, raw->start.y + (raw->end.y - raw->start.y) * t);
    });
    mCollapseMoves.push_back(std::move(move));
}

void LevelFieldMatching::SetNewItem(int x, int y, int type)
{
    const auto field = Field();
    field->SetNewItem(type, x, y, x, y);
    // The level data holds item types by cell apart from the visible pieces, so it has to be
    // changed together with the field or the two would disagree.
    field->LevelDataInstance()->SetItem(x, y, type);
}

void LevelFieldMatching::ResetMarkedItemsForCollecting() { mItemsCollecter->ResetMarkedItemsForCollecting(); }
void LevelFieldMatching::MarkItemForCollecting(int x, int y) { mItemsCollecter->MarkItemForCollecting(x, y); }
void LevelFieldMatching::MarkMatchOfFivePivotItemIfNotExist(int x, int y) { mItemsCollecter->MarkMatchOfFivePivotItemIfNotExist(x, y); }
void LevelFieldMatching::CollectMarkedItems(Done onDone) { mItemsCollecter->CollectMarkedItems(std::move(onDone)); }
bool LevelFieldMatching::IsItemMarkedForMatchOfFive(int x, int y) const { return mItemsCollecter->IsItemMarkedForMatchOfFive(x, y); }

void LevelFieldMatching::StartFiveLineEffects(ShapeData& shape, Done onDone)
{
    const auto field = Field();
    // Index 2 is the middle of five cells numbered 0 to 4, provided the shape lists them in order
    // along the line. The shape must have at least three cells.
    const IntPoint middle = shape.GetIntCoordsVectorInstance().GetElementRef(2);
    mInMatchItemExplosions->AddBigExplosion(field->GetTopEffectsNormalBlendingSprite(), static_cast<int>(field->LevelCoordToSpriteCoord(middle.x)),
                                            static_cast<int>(field->LevelCoordToSpriteCoord(middle.y)), 50, 110, 0, 0);
    const auto effect = mShapeFXs->Take();
    // The effect is captured as a raw pointer because a shared pointer inside its own callback
    // would make it keep itself alive.
    effect->Start(shape, [self = weak_from_this(), raw = effect.get(), onDone = std::move(onDone)] {
        // The effect goes back to its pool before onDone runs, so whatever onDone starts can take
        // it again. If this object has gone, the return is skipped but onDone is still called,
        // unlike the parked completions, which need this object.
        if (const auto me = self.lock()) me->mShapeFXs->Give(raw);
        onDone();
    });
}

void LevelFieldMatching::StartAngularShapeEffects(ShapeData& shape, Done onDone)
{
    const auto effect = mAngularShapeEffects->Take();
    // Same order as in StartFiveLineEffects: return the effect first, then tell the caller.
    effect->Start(shape, [self = weak_from_this(), raw = effect.get(), onDone = std::move(onDone)] {
        if (const auto me = self.lock()) me->mAngularShapeEffects->Give(raw);
        onDone();
    });
}

// The piece is cast to a berry without a test, so the cell must hold one. StartByFourInfectedFX
// passes the piece on uncast and needs just an occupied cell.
void LevelFieldMatching::StartByFiveInfectedFX(int x, int y, Done onDone)
{
    const auto effect = mByFiveInfectedItemFXPool->Take();
    const std::uint32_t slot = Park(std::move(onDone));
    effect->Start(static_cast<BerryItem&>(*Piece(x, y)),
                  ByFiveInfectedItemFX::Callback(mCallbacks.Make(weak_from_this(), [slot](LevelFieldMatching& me, ByFiveInfectedItemFX& done) {
                      // The effect returns to the pool before the parked completion runs, since
                      // that completion may start further effects of this kind.
                      me.mByFiveInfectedItemFXPool->Give(&done);
                      if (const auto parked = me.Unpark(slot)) parked();
                  })));
}

void LevelFieldMatching::StartByFourInfectedFX(int x, int y, Done onDone)
{
    const auto effect = mByFourInfectedItemFXPool->Take();
    const std::uint32_t slot = Park(std::move(onDone));
    effect->Start(*Piece(x, y), ByFourInfectedItemFX::Callback(mCallbacks.Make(weak_from_this(), [slot](LevelFieldMatching& me, ByFourInfectedItemFX& done) {
        me.mByFourInfectedItemFXPool->Give(&done);
        if (const auto parked = me.Unpark(slot)) parked();
    })));
}

void LevelFieldMatching::AddFastPlusOne(int x, int y)
{
    const auto piece = Piece(x, y);
    // The position is read once, so the "+1" does not follow a piece that moves afterwards. The
    // piece's own coordinates are used unchanged on the top effects layer.
    mItemPlusOneMultiplierFastController->AddMultiplier(TopEffectsLayer(), piece->X(), piece->Y(), 0);
}

void LevelFieldMatching::AddJamOnBorder(int x, int y, double delay, int direction) { mBorderJams->AddJamOnBorder(x, y, delay, direction); }

void LevelFieldMatching::AddScore(int score)
{
    if (const auto core = GamePlay::CoreGamePlayActionsInstance()) core->AddScore(score, false);
}

void LevelFieldMatching::UpdateScoreBar()
{
    if (const auto hud = GamePlay::HUDInstance()) hud->UpdateHUD();
}

void LevelFieldMatching::IncrementCascadesCount() { Field()->RewardingMessageControllerInstance()->IncrementCascadesCount(); }
void LevelFieldMatching::IncrementMatchesCount() { Field()->RewardingMessageControllerInstance()->IncrementMatchesCount(); }
// The cell coordinates are fractional so that the text can stand between cells: 2.5 lies halfway
// between columns 2 and 3. Without a field or a texts controller nothing is shown.
void LevelFieldMatching::ShowMatchFlyingScore(int score, int colour, double cellX, double cellY)
{
    const auto field = Field();
    const auto& texts = field ? field->MatchScoreTextsControllerInstance() : nullptr;
    if (!texts)
        return;
    engine::Point point;
    field->LevelCoordsToGlobalCoords(cellX, cellY, point);
    texts->ShowScore(score, colour, point.x, point.y);
}

void LevelFieldMatching::IncrementBerriesCount(int count) { Field()->RewardingMessageControllerInstance()->IncrementBerriesCount(count); }

void LevelFieldMatching::PlayMatchChainSound(int number)
{
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    if (!resources || !sounds) return;
    if (const auto& catalogue = resources->SoundsResourcesInstance()) sounds->PlayMP3SFX(catalogue->GetMatchChainSound(number));
}

int LevelFieldMatching::MatchChainSoundsCount() const
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->SoundsCountConstantsInstance()->MatchChainSoundsCount() : 0;
}

void LevelFieldMatching::PlayItemStartFlySound()
{
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    const auto parameters = ZestrelGame::CommonParametersInstance();
    if (!resources || !sounds || !parameters) return;
    const auto catalogue = resources->SoundsResourcesInstance();
    if (!catalogue) return;
    const int count = parameters->SoundsCountConstantsInstance()->ItemStartFlySoundsCount();
    // Sounds are numbered from 1 to count, so with a count of zero there is no number to draw and
    // the call is skipped.
    if (count > 0) sounds->PlayMP3SFX(SoundRoutines::GetRandomSound(1, count, [&](int n) { return catalogue->GetItemStartFlySound(n); }));
}

bool LevelFieldMatching::WasSwapUsed() const { return Field()->ItemsSwapperInstance()->WasUsed(); }

void LevelFieldMatching::CountShapeForPlayStatistics(int type)
{
    const auto exit = GamePlay::LevelExitHandlerInstance();
    const auto tracking = exit ? exit->ExitLevelParamsInstance()->user_experience_tracking() : nullptr;
    if (!tracking) return;
    // Separate tests and not an else chain, so a type that passed two of them would be counted
    // under both.
    if (ShapeType::IsThreeLine(type)) tracking->IncThreeInLineMatchCount();
    if (ShapeType::IsFourLine(type)) tracking->IncFourInLineMatchCount();
    if (ShapeType::IsFiveLine(type)) tracking->IncFiveInLineMatchCount();
    if (ShapeType::IsG(type)) tracking->IncLMatchCount();
    if (ShapeType::IsT(type)) tracking->IncTMatchCount();
}

// Asks for both the level record and the HUD display. The three methods below use the display
// without testing it, so they may be called only when this returns true.
bool LevelFieldMatching::HasCollectPatternsGoal() const
{
    const auto goals = ModelGoals();
    const auto hud = Goals();
    return goals && goals->GetCollectPatternsGoals() && hud && hud->GetPatternsGoal();
}

int LevelFieldMatching::PatternTypeNeededNow() const { return Goals()->GetPatternsGoal()->PatternTypeNeededNow(); }
bool LevelFieldMatching::NeedShapeNow(ShapeData& shape) const { return Goals()->GetPatternsGoal()->NeedShapeNow(shape); }
void LevelFieldMatching::TakeShape(ShapeData& shape, Done onDone) { Goals()->GetPatternsGoal()->TakeShape(shape, std::move(onDone)); }

// A level without resource goals lets berries of any type multiply. With such goals, a type
// multiplies only if it has a goal record of its own.
bool LevelFieldMatching::IsMultiplyAllowed(int berryType) const
{
    const auto goals = ModelGoals();
    const auto resources = goals ? goals->GetCollectResourceGoals() : nullptr;
    return !resources || resources->GetItemCollectGoalRefByType(berryType) != nullptr;
}

void LevelFieldMatching::OnComponentBecomeActive(const void* reporter)
{
    // try_emplace leaves an existing entry alone, so a new id is drawn just for a reporter seen
    // for the first time, and later reports reuse it. The reporter's address serves as a key and
    // is not dereferenced.
    auto [it, added] = mRequesters.try_emplace(reporter, 0);
    if (added) it->second = TouchableRequests::NewRequesterId();
    GamePlay::ReportActive(it->second);
}

void LevelFieldMatching::OnComponentBecomeIdle(const void* reporter)
{
    const auto it = mRequesters.find(reporter);
    // A reporter that was not active before is ignored. The entry stays in the map, so its next
    // active report carries the same id.
    if (it != mRequesters.end()) GamePlay::ReportIdle(it->second);
}

// Tells whether a record for this type exists; it does not look at how much of it is still wanted.
bool LevelFieldMatching::ModelGoalFor(int type) const
{
    const auto goals = ModelGoals();
    const auto resources = goals ? goals->GetCollectResourceGoals() : nullptr;
    return resources && resources->GetItemCollectGoalRefByType(type) != nullptr;
}

void LevelFieldMatching::CreditModelGoal(int type, int count) const
{
    const auto goals = ModelGoals();
    const auto resources = goals ? goals->GetCollectResourceGoals() : nullptr;
    if (const auto goal = resources ? resources->GetItemCollectGoalRefByType(type) : nullptr) goal->AddCollected(count);
    // The HUD is refreshed even when no record matched the type.
    if (const auto hud = GamePlay::HUDInstance()) hud->UpdateHUD();
}

// Without goal displays in the HUD the level's own goal records take the credit, so that a
// level can still be won.
bool LevelFieldMatching::HasResourceGoals() const
{
    const auto goals = ModelGoals();
    return ResourceGoals() || (goals && goals->GetCollectResourceGoals());
}

bool LevelFieldMatching::HasResourceGoalFor(int type) const
{
    // When a display exists its answer is final: if it no longer needs the type, the result is
    // false even though the level record may have a goal for it.
    if (const auto display = ResourceGoals()) return display->GetResourceGoalThatNeedsItems(type) != nullptr;
    return ModelGoalFor(type);
}

bool LevelFieldMatching::HasGingerGoal() const
{
    const auto goals = Goals();
    const auto model = ModelGoals();
    return (goals && goals->GetGingerGoal()) || (model && model->GetCollectGingersGoals());
}

bool LevelFieldMatching::HasGinger(int x, int y) const
{
    const auto piece = Piece(x, y);
    return piece && piece->IsBerry() && static_cast<BerryItem&>(*piece).HasGinger();
}

// The cell must hold a berry, and callers should have checked HasGinger first. With a display the
// ginger itself is handed over, along with the point that ReleaseGinger fills in.
void LevelFieldMatching::ReleaseGingerToGoal(int x, int y)
{
    auto& berry = static_cast<BerryItem&>(*Piece(x, y));
    const auto goals = Goals();
    if (const auto display = goals ? goals->GetGingerGoal() : nullptr) {
        engine::Point at;
        const auto ginger = berry.ReleaseGinger(at);
        display->TakeGinger(ginger, at.x, at.y);
        return;
    }
    // Without a display one ginger is added to the record if there is one. The ginger goes back to
    // its pool in either case.
    if (const auto model = ModelGoals(); model && model->GetCollectGingersGoals()) model->GetCollectGingersGoals()->AddCollected(1);
    berry.ReleaseGingerToPool();
}

void LevelFieldMatching::VanishBerry(int x, int y, Done onDone)
{
    auto berry = std::static_pointer_cast<BerryItem>(Piece(x, y));
    berry->Vanish(std::move(onDone));
}

void LevelFieldMatching::VanishHamster(int x, int y, Done onDone)
{
    std::static_pointer_cast<HamsterItem>(Piece(x, y))->Vanish([onDone = std::move(onDone)](const std::shared_ptr<HamsterItem>&) { onDone(); });
}

void LevelFieldMatching::AddItemToGoal(int x, int y)
{
    const auto piece = Piece(x, y);
    const int type = piece->Type();
    // Hamsters of every type count towards one shared goal, so their own type is replaced before
    // the goal is looked up.
    const int goalType = Item::IsHamster(type) ? Item::ANY_HAMSTER : type;
    const auto field = Field();
    if (const auto display = ResourceGoals()) {
        // The display must still need this type, as the result is used untested.
        // HasResourceGoalFor answers that beforehand, and for hamsters it has to be asked about
        // ANY_HAMSTER.
        display->GetResourceGoalThatNeedsItems(goalType)->AddItem(piece);
        if (Item::IsBerry(type)) field->BerriesHandlerInstance()->RemoveBerry(x, y, false, true, true);
        if (Item::IsHoney(type)) field->HoneyHandlerInstance()->RemoveHoney(x, y, false);
        if (Item::IsFlower(type)) field->FlowersHandlerInstance()->RemoveFlower(x, y, false);
        if (Item::IsHamster(type)) field->HamstersHandlerInstance()->RemoveHamster(x, y, false);
        return;
    }
    // Credit is counted while the piece is still in its cell, because Multiplier reads it from
    // there. A berry with multiplier 2 counts as 3, a plain berry or another item as 1.
    CreditModelGoal(goalType, Item::IsBerry(type) ? Multiplier(x, y) + 1 : 1);
    if (!Item::IsBerry(type)) {
        RemoveWithoutGoal(x, y);
        return;
    }
    // The cell is free at once, as a goal display leaves it; the berry vanishes off the grid.
    if (HasGinger(x, y) && HasGingerGoal()) ReleaseGingerToGoal(x, y);
    // The ginger has to be released before this, since ReleaseGingerToGoal finds the berry through
    // its cell.
    field->BerriesHandlerInstance()->RemoveBerry(x, y, false, true, true);
    // The pointer taken at the top of the method keeps the berry reachable now that its cell has
    // been given up.
    auto berry = std::static_pointer_cast<BerryItem>(piece);
    berry->Vanish([](const std::shared_ptr<BerryItem>& vanished) {
        vanished->RemoveFromParent();
        // Released to the pool only after it has vanished; earlier, the pool could hand it out
        // again in the middle of its animation.
        if (const auto pool = GamePlay::VisibleItemsPoolInstance()) pool->ReleaseItem(vanished);
    });
}

void LevelFieldMatching::RemoveWithoutGoal(int x, int y)
{
    const auto field = Field();
    // The type is read once, before the first removal changes the cell. Berries and kinds not
    // tested below are left in place.
    const int type = ItemType(x, y);
    if (Item::IsHoney(type)) field->HoneyHandlerInstance()->RemoveHoney(x, y);
    if (Item::IsFlower(type)) field->FlowersHandlerInstance()->RemoveFlower(x, y);
    if (Item::IsHamster(type)) field->HamstersHandlerInstance()->RemoveHamster(x, y);
}

void LevelFieldMatching::SetNewBerry(int x, int y, int type, bool withGinger)
{
    SetNewItem(x, y, type);
    // The piece is looked up after SetNewItem, so the ginger goes to the new berry and not to the
    // piece that was there before. With a ginger, type must be a berry type.
    if (withGinger) static_cast<BerryItem&>(*Piece(x, y)).SetGinger();
}

void LevelFieldMatching::StartMatchOfFiveCollecter(int x, int y, Done onDone)
{
    std::shared_ptr<MatchOfFiveCollecter> jar;
    if (mMatchOfFiveCollectersPool.empty()) {
        // A new jar is made only when the pool is empty. It is told the number of cells on the
        // board, 81 for a board of 9 by 9.
        jar = std::make_shared<MatchOfFiveCollecter>(shared_from_this(), mWidth * mHeight);
    } else {
        jar = std::move(mMatchOfFiveCollectersPool.back());
        mMatchOfFiveCollectersPool.pop_back();
    }
    mMatchOfFiveCollecters.push_back(jar);
    jar->Start(x, y, std::move(onDone));
}

void LevelFieldMatching::AdvanceMatchOfFiveCollecters(double seconds)
{
    // Goes by index and reads the size again on each pass, because a jar's completion may start
    // another jar and make the vector grow, which would invalidate iterators.
    for (size_t i = 0; i < mMatchOfFiveCollecters.size(); ++i) mMatchOfFiveCollecters[i]->advanceTime(seconds);
}

// Takes back the whole active list, including jars still under way, so the caller has to decide
// when they are finished. They are reset before being pooled, ready for the next Start.
void LevelFieldMatching::ReleaseMatchOfFiveCollecters()
{
    for (auto& jar : mMatchOfFiveCollecters) {
        jar->Reset();
        mMatchOfFiveCollectersPool.push_back(std::move(jar));
    }
    mMatchOfFiveCollecters.clear();
}

engine::Point LevelFieldMatching::PiecePosition(int x, int y) const
{
    const auto piece = Piece(x, y);
    return engine::Point(static_cast<float>(piece->X()), static_cast<float>(piece->Y()));
}

void LevelFieldMatching::SetPiecePosition(int x, int y, const engine::Point& position) { Piece(x, y)->SetPos(position.x, position.y); }

// Taking the piece off its parent and adding it again puts it last among the children, where it is
// drawn over the others. A piece without a parent stays hidden.
void LevelFieldMatching::BringPieceToFront(int x, int y)
{
    const auto piece = Piece(x, y);
    if (const auto parent = piece->GetParent()) {
        piece->RemoveFromParent();
        piece->AddToParent(parent);
    }
}

// The piece leaves the display but keeps its place in the grid, so its cell still counts as
// occupied.
void LevelFieldMatching::HidePiece(int x, int y) { Piece(x, y)->RemoveFromParent(); }
std::shared_ptr<engine::DisplayObjectContainer> LevelFieldMatching::ItemsLayer() const { return Field()->GetItemsSprite(); }
std::shared_ptr<engine::DisplayObjectContainer> LevelFieldMatching::TopEffectsLayer() const { return Field()->GetTopEffectsNormalBlendingSprite(); }
std::shared_ptr<engine::DisplayObjectContainer> LevelFieldMatching::ToGoalLayer() const { return GamePlay::ToGoalItemsSprite(); }

engine::Point LevelFieldMatching::FieldToGoalLayer(const engine::Point& fieldPosition) const
{
    // The two layers can have different positions and scales, so the point goes through global
    // coordinates instead of being copied across.
    const auto stage = Field()->GetItemsSprite()->localToGlobal(fieldPosition);
    return ToGoalLayer()->globalToLocal(stage);
}

engine::Point LevelFieldMatching::GoalCentre(int colour) const
{
    const auto display = ResourceGoals();
    const auto goal = display ? display->GetResourceGoalThatNeedsItems(colour) : nullptr;
    if (!goal) {
        // No slot on screen: the jar heads for the top of the board.
        const auto top = Field()->GetItemsSprite()->localToGlobal(engine::Point(static_cast<float>(mWidth * 20), -40));
        // On a board 9 cells wide the fallback point is (180, -40) in the items layer, before it
        // is converted to the goal layer.
        return ToGoalLayer()->globalToLocal(top);
    }
    engine::Rectangle bounds;
    goal->GetGlobalBoundingRect(bounds);
    // The rectangle is global, so its centre is worked out first and then converted. With x 100
    // and width 60 the global centre lies at x 130.
    return ToGoalLayer()->globalToLocal(engine::Point(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2));
}

void LevelFieldMatching::AddInstantCollected(int colour, int count)
{
    const auto display = ResourceGoals();
    if (const auto goal = display ? display->GetResourceGoalThatNeedsItems(colour) : nullptr) {
        goal->AddInstantCollected(count);
        return;
    }
    // Reached without a display, and also when the display no longer needs this colour.
    CreditModelGoal(colour, count);
}

void LevelFieldMatching::AddBigExplosion(const engine::Point& fieldPosition)
{
    // The last four arguments match those in StartFiveLineEffects, so change both places if the
    // two bursts are to stay alike.
    mInMatchItemExplosions->AddBigExplosion(TopEffectsLayer(), fieldPosition.x, fieldPosition.y, 50, 110, 0, 0);
}

bool LevelFieldMatching::IsMobile() const { return ZestrelGame::IsMobile(); }

std::shared_ptr<engine::Texture> LevelFieldMatching::BerryTexture(int colour) const
{
    const auto textures = LevelFieldTextures();
    return textures ? textures->Get(GamePlayLevelField_ResourceGetters::ItemTextureName(colour, 0)) : nullptr;
}

const std::vector<std::shared_ptr<engine::Texture>>& LevelFieldMatching::Digits(int colour) const
{
    // Kept per colour: a jar takes its colour's digits at every start.
    auto& digits = mDigitsByColour[colour];
    if (digits.empty()) {
        const auto textures = LevelFieldTextures();
        // Without textures the list gets ten null entries, so lookups for digits 0 to 9 stay in
        // range. Since it is not empty, it is kept for this colour like a real one.
        digits = textures ? textures->GetItemDigits_Textures(colour) : std::vector<std::shared_ptr<engine::Texture>>(10);
    }
    return digits;
}

std::vector<std::shared_ptr<engine::Texture>> LevelFieldMatching::ShineFrames() const
{
    const auto textures = LevelFieldTextures();
    // Ten null frames take the place of missing textures, so code that picks a frame by index
    // still finds an entry.
    return textures ? textures->GetShapeOfFiveShine_Textures() : std::vector<std::shared_ptr<engine::Texture>>(10);
}

std::shared_ptr<engine::Texture> LevelFieldMatching::JarTexture() const
{
    const auto textures = LevelFieldTextures();
    return textures ? textures->GetGoalJar_Texture() : nullptr;
}

std::shared_ptr<engine::Texture> LevelFieldMatching::JarGlowTexture() const
{
    const auto textures = LevelFieldTextures();
    return textures ? textures->GetGoalJarGlow_Texture() : nullptr;
}

std::shared_ptr<engine::Texture> LevelFieldMatching::JarStarTexture() const
{
    const auto textures = LevelFieldTextures();
    return textures ? textures->GetGoalJarStart_Texture() : nullptr;
}

void LevelFieldMatching::WarmUpEffects()
{
    const auto field = Field();
    // Leaves mEffectsWarm false when there is no field yet, so advanceTime tries again at its next
    // step.
    if (!field) return;
    mEffectsWarm = true;
    // Enough for a cross on a full board or a line of five with two dozen berries of its colour.
    mBorderJams->Reserve(16);
    mByFourInfectedItemFXPool->Reserve(8);
    mByFiveInfectedItemFXPool->Reserve(24);
    mItemPlusOneMultiplierFastController->Reserve(16);
    mItemDotsFXController->Reserve(16);
    mAngularShapeEffects->Reserve(2);
    mShapeFXs->Reserve(2);
    mInMatchItemExplosions->Reserve(28, 2);
    // Room for children is set aside on both effects layers now, so that adding effects during a
    // match need not enlarge their lists.
    for (const auto& layer : {field->GetTopEffectsNormalBlendingSprite(), field->GetUnderItemsEffectsNormalBlendingSprite()})
        layer->reserveChildren(EFFECTS_LAYER_ROOM);
    // A board's worth of completions in flight at once.
    mParkedDones.reserve(static_cast<size_t>(mWidth * mHeight));
    // A free slot is one of the parked slots, so this list needs no more room than mParkedDones.
    mFreeParkedDones.reserve(static_cast<size_t>(mWidth * mHeight));
    // Two lines of five on one move are rare; each jar is a large figure made once.
    for (int colour = Item::FIRST_BERRY; colour < Item::FIRST_BERRY + BERRY_COLOURS; ++colour) Digits(colour);
    while (mMatchOfFiveCollectersPool.size() < PREPARED_JARS)
        mMatchOfFiveCollectersPool.push_back(std::make_shared<MatchOfFiveCollecter>(shared_from_this(), mWidth * mHeight));
}

void LevelFieldMatching::advanceTime(double seconds)
{
    // Done at a step and not in Init because the pooled effects are made with the field's layers,
    // so the field has to exist first.
    if (!mEffectsWarm) WarmUpEffects();
    // The index moves on only past a move that is still running. When the second of three moves
    // ends, it is erased at index 1, the third slides into that place and is handled next.
    for (size_t i = 0; i < mCollapseMoves.size();) {
        auto& move = *mCollapseMoves[i];
        move.track.advanceTime(seconds);
        if (move.track.IsActive()) {
            ++i;
            continue;
        }
        // The completion is taken out before the erase destroys its move, and it is called last
        // because it may start another collapse move and change the vector.
        auto done = std::move(move.onArrived);
        mCollapseMoves.erase(mCollapseMoves.begin() + static_cast<std::ptrdiff_t>(i));
        if (done) done();
    }
}

void LevelFieldMatching::Delete()
{
    const auto clock = ZestrelGame::GamePlayJuggler();
    // Leaving the clock comes first, so it does not step this object while its parts are being
    // taken down.
    if (clock) clock->remove(this);
    // Pieces still on their way stop where they are, and their arrival completions are not called.
    mCollapseMoves.clear();
    if (mItemsCollecter) mItemsCollecter->Delete();
    // Jars in use and jars waiting in the pool are in separate lists, so both have to be gone
    // through before they are dropped.
    for (auto& jar : mMatchOfFiveCollecters) jar->Delete();
    for (auto& jar : mMatchOfFiveCollectersPool) jar->Delete();
    mMatchOfFiveCollecters.clear();
    mMatchOfFiveCollectersPool.clear();
    if (mInMatchItemExplosions) mInMatchItemExplosions->Delete();
    if (clock) {
        // Undoes the three additions made at the end of MakeEffects.
        clock->remove(mBorderJams.get());
        clock->remove(mItemPlusOneMultiplierFastController.get());
        clock->remove(mItemDotsFXController.get());
    }
    // The seven holders have different types but share IDeleteable, which lets one loop delete
    // them. Null entries are skipped, so Delete can also run when Init has not.
    for (auto* effects : std::initializer_list<IDeleteable*>{mBorderJams.get(), mByFourInfectedItemFXPool.get(), mByFiveInfectedItemFXPool.get(),
                                                             mItemPlusOneMultiplierFastController.get(), mItemDotsFXController.get(),
                                                             mAngularShapeEffects.get(), mShapeFXs.get()})
        if (effects) effects->Delete();
    // Waiting completions may hold their callers: dropped with the field, not kept in a cycle;
    // the callbacks that would have taken them go quiet.
    mCallbacks.Advance();
    mParkedDones.clear();
    mFreeParkedDones.clear();
    // The level screen releases whatever is still busy when it goes.
    mRequesters.clear();
}
