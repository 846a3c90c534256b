/*
 * Holds the playing board of one level: a flat array of pieces, the stacked sprite layers that
 * show them, and the handlers that match, drop, reshuffle and animate them. The constructor builds
 * the data, handlers and layers but no pieces; LastInit must follow to fill the cells from
 * mLevelData. New and reused pieces both go through Place, which writes the cell, positions the
 * sprite and ties touches to the handler picked by the piece's type. The board exists twice, as
 * types in mLevelData and as pieces in mItems, so a change to one usually needs its counterpart in
 * the other. Delete takes everything apart and does its work once.
 */
#include "GamePlay/LevelField/LevelField.h"

#include <algorithm>
#include <optional>
#include <map>
#include <cmath>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/LevelsXMLResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/Items/HamsterItem/HamsterItem.h"
#include "GamePlay/Items/MoleItem/MoleItem.h"
#include "GamePlay/ItemsShowingFXHandler.h"
#include "GamePlay/Items/FoxItem/FoxItem.h"
#include "GamePlay/LevelField/AllLevelWithMultipliersInfecter.h"
#include "GamePlay/LevelField/AnimalsActions/AnimalsActionsHandler.h"
#include "GamePlay/LevelField/AnimalsActions/FoxesActionsHandler.h"
#include "GamePlay/LevelField/AnimalsActions/HamsterActionsHandler.h"
#include "GamePlay/LevelField/AnimalsActions/MolesActionsHandler.h"
#include "GamePlay/LevelField/Boosters/AnimalSpray/AnimalSprayMob.h"
#include "GamePlay/LevelField/Boosters/AnimalSpray/AnimalSprayWeb.h"
#include "GamePlay/LevelField/Boosters/BoostersActivator.h"
#include "GamePlay/LevelField/Boosters/ButterflyNet/ButterflyNetMob.h"
#include "GamePlay/LevelField/Boosters/ButterflyNet/ButterflyNetWeb.h"
#include "GamePlay/LevelField/Boosters/Rake/RakeMob.h"
#include "GamePlay/LevelField/Boosters/Rake/RakeWeb.h"
#include "GamePlay/LevelField/Boosters/Seeds/SeedsMob.h"
#include "GamePlay/LevelField/Boosters/Seeds/SeedsWeb.h"
#include "GamePlay/LevelField/Background/LevelFieldBackGroundController.h"
#include "GamePlay/LevelField/Background/LevelFieldBackGroundData.h"
#include "GamePlay/LevelField/BerryCatching/BerryCatching.h"
#include "GamePlay/LevelField/BerryCatching/DoubleZestrelModeFX.h"
#include "GamePlay/LevelField/OnGoalsDoneItemsJumping/OnGoalsCompleteItemsJumping.h"
#include "GamePlay/LevelField/Gingers/GingersPool.h"
#include "GamePlay/LevelField/Hints/HintVisualiser.h"
#include "GamePlay/LevelField/Hints/HintsController.h"
#include "GamePlay/LevelField/ItemMover/ItemsFallController.h"
#include "GamePlay/LevelField/ItemMover/ItemsMovingHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/BeehiveHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/BerriesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/FiresHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/FlowersHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/FoxesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HamstersHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HoneyHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/HoneycombHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/MolesHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/ThornsHandler.h"
#include "GamePlay/LevelField/ItemsHandlers/WallsHandler.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemSelector.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemsSwapper.h"
#include "GamePlay/LevelField/LevelArranger/LevelArrangerHandler.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/LevelFlow/LevelFlow.h"
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"
#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/LevelField/MultipliersReseter.h"
#include "GamePlay/LevelField/ObstaclesActions/FireInfectingHandler.h"
#include "GamePlay/LevelField/GrassInfecter/GrassInfecting.h"
#include "GamePlay/LevelField/ObstaclesActions/ThornsInfectingHandler.h"
#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"
#include "GamePlay/LevelField/Reshuffle/ReshuffleController.h"
#include "GamePlay/LevelField/FlyingMatchScoreText/MatchScoreTextsController.h"
#include "GamePlay/LevelField/RewardingMessage/RewardingMessageController.h"
#include "GamePlay/LevelField/ZOrdering/ZOrdering.h"
#include "GamePlay/Tutorials/Tutorials.h"
#include "GamePlay/VisibleItemsPool.h"
#include "ZestrelGame.h"
#include "engine/geom/Rectangle.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/input/TouchEvent.h"
#include "engine/render/BlendMode.h"

namespace {

// Layers for effects ignore touches, because some of them lie over the items and would otherwise
// catch presses meant for the pieces below.
std::shared_ptr<engine::DisplayObjectContainer> NewEffectsLayer(const char* blend, float alpha = 1)
{
    auto layer = std::make_shared<engine::DisplayObjectContainer>();
    layer->setTouchable(false);
    layer->setBlendMode(blend);
    layer->setAlpha(alpha);
    return layer;
}

// Calls Delete on the component before dropping the field's pointer, since other owners may keep
// the object alive after the reset. A null pointer is accepted, so a component that was never
// created, or was already released, needs no check by the caller.
template <class T>
void Release(std::shared_ptr<T>& component)
{
    if (component)
        component->Delete();
    component.reset();
}

}  // namespace

// After construction mItems is still empty: GetItem answers with the invalid item and
// SetItemByLevelCoords is a fatal error until LastInit has run. A current level must be set
// beforehand, as the board's size and all the handlers depend on it.
LevelField::LevelField()
    : mInvalidItemInstance(VisibleItem::Make<VisibleItem>(Item::INVALID_ITEM))
    , mEmptyItemInstance(VisibleItem::Make<VisibleItem>(Item::EMPTY_ITEM))
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!level)
        UtilFunctions::FatalError("LevelField - no level data");
    mLevelWidth = level->LevelWidth();
    mLevelHeight = level->LevelHeight();
    if (const auto parameters = ZestrelGame::CommonParametersInstance())
        mCellSize = parameters->LevelCellSize();

    mSprite = std::make_shared<engine::DisplayObjectContainer>();
    mItemsSprite = std::make_shared<engine::DisplayObjectContainer>();
    mBackNormal = NewEffectsLayer(engine::BlendMode::NORMAL);
    mBackAdd = NewEffectsLayer(engine::BlendMode::ADD);
    mUnderAdd = NewEffectsLayer(engine::BlendMode::ADD);
    mUnderNormal = NewEffectsLayer(engine::BlendMode::NORMAL);
    mTopNormal = NewEffectsLayer(engine::BlendMode::NORMAL, 0.99f);
    mTopAdd = NewEffectsLayer(engine::BlendMode::ADD, 0.99f);

    // The order here follows the dependencies: the recognitor takes the level data, the filling
    // takes the recognitor, and CreateHandlersInstances passes both the level data and the
    // recognitor on to the handlers it builds.
    mLevelData = std::make_shared<GamePlay::LevelField::LevelData>(level);
    mShapeRecognitor = std::make_shared<ShapeRecognitor>(*level, mLevelData);
    mLevelFilling = std::make_shared<LevelFilling>(level->ItemsCount(), mShapeRecognitor, std::make_shared<HintTester>(mLevelData));
    mZOrdering = std::make_shared<ZOrdering>();
    CreateHandlersInstances();

    // Adding order sets the stacking: background effects, the background itself, effects under the
    // items, the items, then the selector, the catching display, the top effects, the boosters and
    // the reshuffle display. The components used here exist only once CreateHandlersInstances has
    // returned.
    mSprite->addChild(mBackNormal);
    mSprite->addChild(mBackAdd);
    mDoubleZestrelModeFX->AddToParent(mBackAdd);
    mBackGroundController->AddToParent(mSprite);
    mSprite->addChild(mUnderNormal);
    mSprite->addChild(mUnderAdd);
    mSprite->addChild(mItemsSprite);
    mItemSelector->AddToParent(mSprite);
    mBerryCatching->AddToParent(mSprite);
    mSprite->addChild(mTopNormal);
    mSprite->addChild(mTopAdd);
    mButterflyNet->AddToParent(mSprite);
    mRake->AddToParent(mSprite);
    mAnimalSpray->AddToParent(mSprite);
    mReshuffleController->AddToParent(mSprite);

    // The hints controller is already on the clock by now, while the board has no pieces to hint
    // at, so it starts disabled.
    mHintsController->Disable();
    // With the pivot at the middle of the cells, SetPos places the board's centre and SetSize
    // shrinks it around that point. A board 9 cells wide with a cell size of 40 gets a horizontal
    // pivot of 180.
    CoordinatesNormalization::SetNormalizedPivot(*mSprite, mLevelWidth * mCellSize / 2, mLevelHeight * mCellSize / 2);
}

// Destruction does not run Delete. Taking components off the clock, deleting the pieces and
// disposing the layers happen there, so the owner has to call it before letting the field go.
LevelField::~LevelField() = default;

// Expects mLevelData, mShapeRecognitor, the board size and mCellSize to be set already, because
// they are handed to the components as they are built.
void LevelField::CreateHandlersInstances()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    mLevelFlow = std::make_shared<LevelFlow>();

    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    const int levelNumber = parameters ? parameters->CurrentLevelNum() : level->LevelNumber();
    // The node stays empty when the level resources are not available, and pugixml lets an empty
    // node be queried without failing. Location index 0 reads the ordinary level file; any other
    // index reads the bonus level with the same number.
    pugi::xml_node file;
    const auto resources = ZestrelGame::ResourcesInstance();
    if (resources && resources->LevelsXMLResourcesInstance())
        file = MenuParameters::current_location_index == 0 ? resources->LevelsXMLResourcesInstance()->GetLevelXML(levelNumber)
                                                           : resources->LevelsXMLResourcesInstance()->GetBonusLevelXML(levelNumber);
    mBackGroundData = std::make_shared<LevelFieldBackGroundData>(file, levelNumber);
    mBackGroundData->LevelCellSize(mCellSize);
    if (const auto gameplay = ZestrelGame::GamePlayResourcesInstance()) {
        const auto& textures = gameplay->GamePlayLevelField_ResourceGettersInstance();
        mBackGroundData->LevelFieldCell01Texture(textures->GetLevelFieldCell01_Texture());
        mBackGroundData->LevelFieldCell02Texture(textures->GetLevelFieldCell01_Texture());
        mBackGroundData->LevelFieldGrassCellTexture(textures->GetLevelFieldGrassCell01_Texture());
        mBackGroundData->BorderLineTexture(textures->GetGameFieldBorderLine_Texture());
        mBackGroundData->BorderOuterCornerTexture(textures->GetGameFieldBorderExternCorner_Texture());
        mBackGroundData->BorderInnerCornerTexture(textures->GetGameFieldBorderInternCorner_Texture());
    }
    mBackGroundController = std::make_shared<LevelFieldBackGroundController>(mBackGroundData, true);

    mItemsShowingFXHandler = std::make_shared<ItemsShowingFXHandler>(mLevelWidth, mLevelHeight);
    mLevelArrangerHandler = std::make_shared<LevelArrangerHandler>(mLevelData, level->ItemsCount());
    mItemsMovingHandler = std::make_shared<ItemsMovingHandler>(mLevelWidth, mLevelHeight);
    // Held weakly so that the arranger's callback does not keep the fall controller alive after
    // mItemsMovingHandler is released. Once the controller is gone the callback does nothing, and
    // the completion function it was given is not called either.
    std::weak_ptr<ItemsFallController> fall = mItemsMovingHandler->FallingMoverInstance();
    mLevelArrangerHandler->SetFallingMover([fall](AllItemsFallingData& paths, std::function<void()> done) {
        if (const auto mover = fall.lock())
            mover->Do(paths, std::move(done));
    });
    mLevelArrangerHandler->SetOnLevelArrangeDone([]() {
        if (const auto tutorials = GamePlay::TutorialsInstance())
            tutorials->OnLevelArrangeDone();
    });
    mFieldMatching = std::make_shared<LevelFieldMatching>(mLevelWidth, mLevelHeight);
    mFieldMatching->Init();
    mShapeMatcherController =
        std::make_shared<ShapeMatcherController>(mFieldMatching, mShapeRecognitor, mLevelWidth, mLevelHeight, ZestrelGame::GamePlayJuggler());
    mShapeMatcherController->Init();
    mReshuffleController = std::make_shared<ReshuffleController>(level->ItemsCount());
    mThornsInfectingHandler = std::make_shared<ThornsInfectingHandler>(level->ItemsCount());
    mFireInfectingHandler = std::make_shared<FireInfectingHandler>();
    mFoxesActionsHandler = std::make_shared<FoxesActionsHandler>();
    mMolesActionsHandler = std::make_shared<MolesActionsHandler>();
    mHamstersActionsHandler = std::make_shared<HamsterActionsHandler>();
    // The combined handler takes the three animal handlers, so they have to be made first. The
    // field also keeps its own pointers to them.
    mAnimalsActionsHandler =
        std::make_shared<AnimalsActionsHandler>(AnimalSteps::Of(mFoxesActionsHandler, mMolesActionsHandler, mHamstersActionsHandler));
    // The lambda returns its own shared pointer, not the reference GetItem gives, because a
    // deduced return type drops the reference. A hinted piece therefore stays alive for its user
    // even if its cell is overwritten meanwhile.
    mHintsController = std::make_shared<HintsController>(
        std::make_shared<HintTester>(mLevelData), std::make_shared<HintVisualiser>([this](int x, int y) { return GetItem(x, y); }));
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(mHintsController);
    mMultipliersReseter = std::make_shared<MultipliersReseter>();
    mItemSelector = std::make_shared<ItemSelector>();
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(mItemSelector);
    mBerryCatching = std::make_shared<BerryCatching>();
    mDoubleZestrelModeFX = std::make_shared<DoubleZestrelModeFX>();
    mMatchScoreTextsController = std::make_shared<MatchScoreTextsController>();
    mRewardingMessageController = std::make_shared<RewardingMessageController>();
    // These texts go on a layer supplied by GamePlay, not on one of the field's own layers.
    // Without that layer the controllers still exist, but they are not attached to anything here.
    if (const auto praiseLayer = GamePlay::RewardingMessagesSprite()) {
        mMatchScoreTextsController->AddToParent(praiseLayer);
        mRewardingMessageController->AddToParent(praiseLayer);
    }
    mItemsJumping = std::make_shared<OnGoalsCompleteItemsJumping>();
    mGingersPool = std::make_shared<GingersPool>();
    mGrassInfecting = std::make_shared<GrassInfecting>();

    mBerriesHandler = std::make_shared<BerriesHandler>();
    mHoneycombHandler = std::make_shared<HoneycombHandler>();
    mBeehiveHandler = std::make_shared<BeehiveHandler>();
    mHoneyHandler = std::make_shared<HoneyHandler>();
    mWallsHandler = std::make_shared<WallsHandler>();
    mFiresHandler = std::make_shared<FiresHandler>();
    mThornsHandler = std::make_shared<ThornsHandler>();
    mMolesHandler = std::make_shared<MolesHandler>();
    mFoxesHandler = std::make_shared<FoxesHandler>();
    mHamstersHandler = std::make_shared<HamstersHandler>();
    mFlowersHandler = std::make_shared<FlowersHandler>();
    mItemsSwapper = std::make_shared<ItemsSwapper>(level->ItemsCount());
    CreateBoosters();

    // The list copies the shared pointers, so it can be filled only after all its entries are
    // made, and Delete must clear it or it would keep them alive. A new component that has to
    // follow resizing and coordinate normalization belongs here.
    mPlacementUpdaters = {mBackGroundController, mReshuffleController, mItemSelector, mBerryCatching, mDoubleZestrelModeFX, mMatchScoreTextsController, mRewardingMessageController};
}

// The platform is checked once, and the chosen variants are stored in the same four members, which
// the activator then shares. The spray and the multipliers infecter are also put on the clock, and
// Delete has to take them off again.
void LevelField::CreateBoosters()
{
    if (ZestrelGame::IsMobile()) {
        mButterflyNet = std::make_shared<ButterflyNetMob>();
        mRake = std::make_shared<RakeMob>();
        mSeeds = std::make_shared<SeedsMob>();
        mAnimalSpray = std::make_shared<AnimalSprayMob>();
    } else {
        mButterflyNet = std::make_shared<ButterflyNetWeb>();
        mRake = std::make_shared<RakeWeb>();
        mSeeds = std::make_shared<SeedsWeb>();
        mAnimalSpray = std::make_shared<AnimalSprayWeb>();
    }
    mBoostersActivator = std::make_shared<BoostersActivator>(std::vector<std::shared_ptr<IBooster>>{mButterflyNet, mRake, mSeeds, mAnimalSpray});
    mMultipliersInfecter = std::make_shared<AllLevelWithMultipliersInfecter>(mLevelWidth, mLevelHeight);
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        clock->add(mAnimalSpray);
        clock->add(mMultipliersInfecter);
    }
}

// The order matters. The level data must be complete before its types are read, and mItems needs
// its full size before pieces are placed, since writing to an empty board is fatal. Spares are
// counted from the placed pieces, and the showing effects and the depth ordering come last, when
// the pieces exist.
void LevelField::LastInit()
{
    mLevelData->LastInit(*mLevelFilling);
    // Cells are stored row by row, so cell (x, y) sits at y * width + x; on a board 9 wide, cell
    // (2, 3) is element 29. Until a piece is placed, each cell points to the one shared empty
    // item.
    mItems.assign(static_cast<size_t>(mLevelWidth * mLevelHeight), mEmptyItemInstance);
    CreateLevelItems();
    MakeSpares();
    mLevelFlow->LastInit();
    mItemsShowingFXHandler->PrepareItemsForShowing();
    mZOrdering->OrderLevel();
}

void LevelField::MakeSpares()
{
    const auto pool = GamePlay::VisibleItemsPoolInstance();
    if (!pool)
        return;
    // The board's count of each colour, and a fair share for a colour only refills bring: a
    // cascade that clears a colour's every berry still refills from the pool.
    std::map<int, int> counts;
    int berries = 0;
    for (const auto& item : mItems)
        if (Item::IsBerryWithoutIce(item->Type())) {
            ++counts[item->Type()];
            ++berries;
        }
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto spawns = level ? level->ItemsProbabilityInstance() : nullptr;
    // A colour that can spawn but is not on the board enters with a count of 0. try_emplace leaves
    // the colours already counted as they are.
    if (spawns)
        for (int code = Item::FIRST_BERRY; code <= Item::LAST_BERRY; ++code)
            if (spawns->CanSpawn(code))
                counts.try_emplace(code, 0);
    // With 60 berries on the board in five colours and a sixth that only spawns, the share is 60 /
    // 6 = 10. A colour with 14 berries then gets 14 spares, and one with 3, or with none, gets 10.
    // The check for an empty map avoids dividing by zero on a board without berries.
    const int share = counts.empty() ? 0 : berries / static_cast<int>(counts.size());
    for (const auto& [code, count] : counts)
        pool->MakeSpareBerries(code, std::max(count, share));
    // Pieces that break go back to the pool: their stacks get their room now, not mid-turn.
    for (const auto& item : mItems)
        pool->ReserveReturns(item->Type());
    // Honeycombs that refills bring, a colour's share. Not beehives: each draws its breathing
    // delay from the level's random source when made, and spares made early would change
    // every draw after them.
    if (spawns && spawns->CanSpawn(Item::HONEYCOMB)) pool->MakeSpareHoneycombs(share);
}

void LevelField::CreateLevelItems()
{
    for (int y = 0; y < mLevelHeight; ++y)
        for (int x = 0; x < mLevelWidth; ++x)
            SetNewItem(mLevelData->GetType(x, y), x, y, x, y)->OnItemPlacedInLevel();
    // Gingers are attached in a second pass, because each one needs its berry to be on the board
    // already. A level without ginger data skips the loop.
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto gingers = level->AllGingersPropertiesInstance();
    for (int i = 0; gingers && i < gingers->GetGingersCount(); ++i) {
        const auto ginger = gingers->GetGingerProperties(i);
        const auto& item = GetItem(ginger->LevelX(), ginger->LevelY());
        // This check is what makes the downcast to BerryItem below valid, so a ginger on any other
        // piece stops the game with the cell and level in the message.
        if (!item->IsBerry())
            UtilFunctions::FatalError("LevelField::CreateLevelItems - ginger placed not on berry: " + std::to_string(ginger->LevelX())
                                      + ", " + std::to_string(ginger->LevelY()) + ", level: " + std::to_string(level->LevelNumber()));
        std::static_pointer_cast<BerryItem>(item)->SetGinger();
    }
}

// Coordinates off the board give the invalid item instead of failing, so neighbours of an edge
// cell can be asked for without a range check. The result refers to the slot itself: it shows the
// new piece once the cell is rewritten, so copy the pointer if the old piece is still needed.
const std::shared_ptr<VisibleItem>& LevelField::GetItem(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mLevelWidth || y >= mLevelHeight || mItems.empty())
        return mInvalidItemInstance;
    return mItems[static_cast<size_t>(y * mLevelWidth + x)];
}

// Stricter than GetItem: writing outside the board, before LastInit or after Delete is a fatal
// error. Only the slot changes; the piece's own position, its sprite and mLevelData are left to
// the caller.
void LevelField::SetItemByLevelCoords(int x, int y, const std::shared_ptr<VisibleItem>& item)
{
    if (x < 0 || y < 0 || x >= mLevelWidth || y >= mLevelHeight || mItems.empty())
        UtilFunctions::FatalError("LevelViewController::SetItemByLevelCoords - invalid coords");
    mItems[static_cast<size_t>(y * mLevelWidth + x)] = item;
}

// Null means that the piece takes no touches, as with empty cells and level gaps. Place and
// SetExistingItem both rely on this, so a new kind of piece needs a line here before it can be
// touched or moved back onto the board.
std::shared_ptr<ItemHandlerBase> LevelField::HandlerOf(const VisibleItem& item) const
{
    if (item.IsBerry()) return mBerriesHandler;
    if (item.IsHoneycomb()) return mHoneycombHandler;
    if (item.IsBeehive()) return mBeehiveHandler;
    if (item.IsHoney()) return mHoneyHandler;
    if (item.IsFire()) return mFiresHandler;
    if (item.IsWall()) return mWallsHandler;
    if (item.IsThorn()) return mThornsHandler;
    if (item.IsMole()) return mMolesHandler;
    if (item.IsFox()) return mFoxesHandler;
    if (item.IsHamster()) return mHamstersHandler;
    if (item.IsFlower()) return mFlowersHandler;
    return nullptr;
}

// Puts a piece of the given type on the board but does not write the type to mLevelData. Playable
// pieces come from the pool, empty cells share one instance, and a gap gets an instance of its
// own. ANY_HAMSTER is excluded from the hamster branch, so the pool is not asked for a hamster of
// no definite kind.
std::shared_ptr<VisibleItem> LevelField::SetNewItem(int type, int x, int y, int drawX, int drawY)
{
    std::shared_ptr<VisibleItem> item;
    const auto pool = GamePlay::VisibleItemsPoolInstance();
    if (Item::IsBerry(type))
        item = pool->GetBerryItem(type);
    else if (Item::IsHoneycomb(type))
        item = pool->GetHoneycombItem();
    else if (Item::IsBeehive(type))
        item = pool->GetBeehiveItem();
    else if (Item::IsHoney(type))
        item = pool->GetHoneyItem();
    else if (Item::IsWall(type))
        item = pool->GetWallItem();
    else if (Item::IsFire(type))
        item = pool->GetFireItem();
    else if (Item::IsFlower(type))
        item = pool->GetFlowerItem();
    else if (Item::IsThorn(type))
        item = pool->GetThornItem();
    else if (Item::IsFox(type))
        item = pool->GetFoxItem();
    else if (Item::IsMole(type))
        item = pool->GetMoleItem();
    else if (Item::IsHamster(type) && type != Item::ANY_HAMSTER)
        item = pool->GetHamsterItem(type);
    else if (Item::IsEmpty(type))
        item = mEmptyItemInstance;
    else if (Item::IsLevelGap(type))
        item = VisibleItem::Make<VisibleItem>(type);
    else
        UtilFunctions::FatalError("LevelViewController::SetNewItem - Invalid item type: " + std::to_string(type));
    Place(item, x, y, drawX, drawY);
    return item;
}

// Places a piece that already exists, without going to the pool. Moles, foxes and pieces that have
// no handler are refused with a fatal error.
std::shared_ptr<VisibleItem> LevelField::SetExistingItem(const std::shared_ptr<VisibleItem>& item, int x, int y, int drawX,
                                                         int drawY)
{
    if (item->IsMole() || item->IsFox() || !HandlerOf(*item))
        UtilFunctions::FatalError("SetExistingItem : Invalid item type: " + std::to_string(item->Type()));
    Place(item, x, y, drawX, drawY);
    return item;
}

// The cell (x, y) and the drawing position are separate, so a piece can own its cell before it
// visibly gets there. With a cell size of 40, a piece for row 0 drawn at row -1 has its centre at
// -20, just above the board, ready to fall in. The touch callback holds a bare pointer to the
// field, which must therefore outlive touches on its pieces.
void LevelField::Place(const std::shared_ptr<VisibleItem>& item, int x, int y, int drawX, int drawY)
{
    // The handler is looked up at the touch: a callback holding only the field costs no
    // allocation each time a piece settles.
    if (HandlerOf(*item)) {
        item->CallbackOnTouch([this](engine::TouchEvent& event, const std::shared_ptr<VisibleItem>& touched) {
            if (const auto target = HandlerOf(*touched))
                RouteTouch(event, touched, *target);
        });
    }
    // The empty item is shared by many cells, so its stored position is that of the last cell it
    // was placed in and says nothing about the others.
    item->SetInLevelPos(x, y);
    item->SetPos(LevelCoordToSpriteCoord(drawX), LevelCoordToSpriteCoord(drawY));
    AddItemToSprite(item);
    SetItemByLevelCoords(x, y, item);
}

void LevelField::AddItemToSprite(const std::shared_ptr<VisibleItem>& item)
{
    item->AddToParent(mItemsSprite);
}

// Counts the holders, so overlapping entries share one clip. After two holds and one release the
// count is 1 and the clip stays; the second release removes it. A surplus release stops at 0, so
// it cannot cancel a later hold.
void LevelField::HoldEntryClip(bool hold)
{
    const bool wasOn = mEntryClipHolds > 0;
    mEntryClipHolds = std::max(0, mEntryClipHolds + (hold ? 1 : -1));
    // The clip rectangle is touched only when the count moves between zero and above zero.
    if (wasOn == (mEntryClipHolds > 0))
        return;
    // Only while pieces enter: jumps and effects of the top row may rise above the board.
    if (mEntryClipHolds > 0)
        mItemsSprite->setClipRect(engine::Rectangle(0, 0, static_cast<float>(mLevelWidth * mCellSize),
                                                    static_cast<float>(mLevelHeight * mCellSize)));
    else
        mItemsSprite->setClipRect(std::nullopt);
}

// The piece that stood here is not deleted or taken off the sprite, and the type in mLevelData
// does not change.
void LevelField::MakeCellEmpty(int x, int y)
{
    SetItemByLevelCoords(x, y, mEmptyItemInstance);
}

// Exchanges two cells in both copies of the board and updates the positions the pieces store. The
// sprites are not moved here, which leaves the visible movement to be done separately. Both cells
// must be on the board, or the write is fatal.
void LevelField::SwapItems(int x1, int y1, int x2, int y2)
{
    // These are copies of the pointers, not references to the slots. With references, the first
    // write below would change what the other name refers to, and one piece would be lost.
    const auto first = GetItem(x1, y1);
    const auto second = GetItem(x2, y2);
    mLevelData->SwapItems(x1, y1, x2, y2);
    first->SetInLevelPos(x2, y2);
    second->SetInLevelPos(x1, y1);
    SetItemByLevelCoords(x1, y1, second);
    SetItemByLevelCoords(x2, y2, first);
}

void LevelField::ResetAllMarks()
{
    for (const auto& item : mItems)
        item->Mark(0);
}

void LevelField::ResetItemsSwappedAndFalledState()
{
    for (const auto& item : mItems) {
        item->SwappedInLastMove(false);
        item->FalledInLastMove(false);
    }
}

// The first cell speaks for the whole shape, so the result is meaningful for shapes whose cells
// share one generic type. An empty shape has no first cell and gives INVALID_ITEM.
int LevelField::GetGenericItemsTypeByShapeData(ShapeData& shape) const
{
    if (shape.Size() == 0)
        return Item::INVALID_ITEM;
    const IntPoint& anchor = shape.GetIntCoordsVectorInstance().GetElementRef(0);
    return GetItem(anchor.x, anchor.y)->GetGenericBerryType();
}

// The type is tested before the cast, so other pieces, and cells off the board, simply give false.
bool LevelField::IsGoneHamster(int x, int y) const
{
    const auto& item = GetItem(x, y);
    return item->IsHamster() && std::static_pointer_cast<HamsterItem>(item)->IsGone();
}

void LevelField::ZOrder()
{
    if (mZOrdering)
        mZOrdering->OrderLevel();
}

// Copies the cells, so the caller's vector need not live on. Null lifts the restriction; an empty
// vector has the same effect, as it denies no cell.
void LevelField::SetTouchDeniedVector(const std::vector<IntPoint>* cells)
{
    mHasTouchDenied = cells != nullptr;
    mTouchableDeniedItems.clear();
    if (cells)
        mTouchableDeniedItems = *cells;
}

bool LevelField::IsTouchDenied(int x, int y) const
{
    if (!mHasTouchDenied)
        return false;
    return std::any_of(mTouchableDeniedItems.begin(), mTouchableDeniedItems.end(),
                       [x, y](const IntPoint& cell) { return cell.x == x && cell.y == y; });
}

void LevelField::SetTouchableState(bool touchable)
{
    if (mSprite)
        mSprite->setTouchable(touchable);
}

// Passes at most one call to the handler for each event. The denied cells are checked against the
// piece's current position, not the one it had when the callback was set.
void LevelField::RouteTouch(engine::TouchEvent& event, const std::shared_ptr<VisibleItem>& item, ItemHandlerBase& handler)
{
    if (IsTouchDenied(item->LevelX(), item->LevelY()))
        return;
    // Hovering and just ended touches are not counted. While two fingers are down nothing is
    // passed on, but when one of them lifts the count falls to 1 and the event goes through.
    int down = 0;
    for (const auto& touch : event.allTouches())
        if (touch->phase() != engine::TouchPhase::Hover && touch->phase() != engine::TouchPhase::Ended)
            ++down;
    if (down > 1)
        return;
    const auto& sprite = *item->GetSprite();
    // The phases are tried in this order and the first one found on this piece's sprite wins, so
    // if an event carries both a began and an ended touch for it, only the began one is reported.
    for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended}) {
        const auto touch = event.getTouch(sprite, phase);
        if (!touch)
            continue;
        if (phase == engine::TouchPhase::Began)
            handler.OnTouchBegan(touch->globalX(), touch->globalY(), item);
        else if (phase == engine::TouchPhase::Moved)
            handler.OnTouchMoved(touch->globalX(), touch->globalY(), item);
        else
            handler.OnTouchEnded(touch->globalX(), touch->globalY(), item);
        return;
    }
}

void LevelField::SetPos(double x, double y)
{
    mSprite->setX(static_cast<float>(x));
    mSprite->setY(static_cast<float>(y));
}

// Only ever shrinks the board. If its natural size fits, the method returns and the present scale
// stays, even one set by an earlier call.
void LevelField::SetSize(double width, double height)
{
    const double naturalWidth = mLevelWidth * mCellSize + 16;
    const double naturalHeight = mLevelHeight * mCellSize + 16;
    const double overWidth = naturalWidth - width;
    const double overHeight = naturalHeight - height;
    if (overWidth <= 0 && overHeight <= 0)
        return;
    // One factor serves both axes, taken from the one with the larger excess in pixels. A 376 by
    // 376 board offered 300 by 350 exceeds by 76 and 26, so the width decides and the scale is 300
    // / 376, about 0.8.
    mSprite->setScale(static_cast<float>(overWidth > overHeight ? width / naturalWidth : height / naturalHeight));
}

double LevelField::Scale() const
{
    return mSprite->scaleX();
}

// Gives the centre of a cell, and fractions are allowed. With a cell size of 40, cell 3 gives 140,
// while 2.5 gives 120, the left edge of cell 3.
double LevelField::LevelCoordToSpriteCoord(double v) const
{
    return v * mCellSize + mCellSize / 2;
}

int LevelField::SpriteCoordsToLevelCoords(double v) const
{
    // Conversion to int cuts towards zero, so without the extra -1 a point just left of the board
    // would count as cell 0. With a cell size of 40, -10 gives -1.25 and so cell -1.
    if (v < 0)
        return static_cast<int>(std::trunc(v / mCellSize - 1));
    return static_cast<int>(v / mCellSize);
}

// Going through the items' sprite brings in the position and scale that the board has on the
// stage.
void LevelField::LevelCoordsToGlobalCoords(double x, double y, engine::Point& out) const
{
    out = mItemsSprite->localToGlobal(engine::Point(static_cast<float>(LevelCoordToSpriteCoord(x)),
                                                    static_cast<float>(LevelCoordToSpriteCoord(y))));
}

// The result is not limited to the board. A point outside can give negative or too large
// coordinates, which GetItem answers with the invalid item.
void LevelField::GlobalCoordsToLevelCoords(double stageX, double stageY, IntPoint& out) const
{
    const engine::Point local = mItemsSprite->globalToLocal(engine::Point(static_cast<float>(stageX), static_cast<float>(stageY)));
    out.SetTo(SpriteCoordsToLevelCoords(local.x), SpriteCoordsToLevelCoords(local.y));
}

void LevelField::GetGlobalBoundingRectByTwoItems(const IntPoint& a, const IntPoint& b, engine::Rectangle& out) const
{
    engine::Point topLeft, bottomRight;
    // Level coordinates mean cell centres, so half a cell is added on each side to reach the outer
    // edges. For columns 2 and 3 with a cell size of 40, the box runs from 80 to 160 before
    // conversion to the stage. Taking the minimum and maximum lets the two cells come in either
    // order.
    LevelCoordsToGlobalCoords(std::min(a.x, b.x) - 0.5, std::min(a.y, b.y) - 0.5, topLeft);
    LevelCoordsToGlobalCoords(std::max(a.x, b.x) + 0.5, std::max(a.y, b.y) + 0.5, bottomRight);
    out.x = topLeft.x;
    out.y = topLeft.y;
    out.width = bottomRight.x - topLeft.x;
    out.height = bottomRight.y - topLeft.y;
}

// Relies on the preparation of the pieces done in LastInit, so it must come after that call.
void LevelField::OnShowingLevel(std::function<void()> onComplete)
{
    mItemsShowingFXHandler->ShowItems(std::move(onComplete));
}

void LevelField::OnLevelStart()
{
    mLevelFlow->OnLevelStart();
}

void LevelField::OnResize()
{
    for (const auto& updater : mPlacementUpdaters)
        updater->OnResize();
}

// Covers the field's own layers, the listed components and then the pieces, as each keeps its own
// coordinates.
void LevelField::OnNormalizeCoords()
{
    for (const auto& layer : {mSprite, mItemsSprite, mBackNormal, mBackAdd, mUnderNormal, mUnderAdd, mTopNormal, mTopAdd})
        CoordinatesNormalization::NormalizeCoords(layer);
    for (const auto& updater : mPlacementUpdaters)
        updater->OnNormalizeCoords();
    for (const auto& item : mItems)
        item->OnNormalizeCoords();
}

// The sprite is null after Delete, so attaching the field then does nothing; the other parent
// methods check it for the same reason.
void LevelField::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent && mSprite)
        parent->addChild(mSprite);
}

void LevelField::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (parent && mSprite)
        parent->addChildAt(mSprite, index);
}

void LevelField::RemoveFromParent()
{
    if (mSprite)
        mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> LevelField::GetParent() const
{
    return mSprite ? mSprite->parent() : nullptr;
}

// The flag makes a second call harmless. Afterwards the board is empty and the shared invalid item
// is gone, so GetItem yields a null pointer and the field must not be used for cell access any
// more.
void LevelField::Delete()
{
    if (mDeleted)
        return;
    mDeleted = true;
    Release(mLevelData);
    Release(mLevelFilling);
    // The pieces are deleted while their handlers and the sprite that carries them still exist.
    for (const auto& item : mItems)
        item->Delete();
    mItems.clear();
    Release(mLevelFlow);
    Release(mBackGroundController);
    Release(mBackGroundData);
    Release(mItemsShowingFXHandler);
    Release(mLevelArrangerHandler);
    Release(mItemsMovingHandler);
    Release(mShapeMatcherController);
    Release(mFieldMatching);
    Release(mShapeRecognitor);
    Release(mReshuffleController);
    Release(mThornsInfectingHandler);
    Release(mFireInfectingHandler);
    Release(mAnimalsActionsHandler);
    Release(mFoxesActionsHandler);
    Release(mMolesActionsHandler);
    Release(mHamstersActionsHandler);
    // The clock was given this same object, so dropping the field's pointer alone would not take
    // it off. It has to be removed while the pointer is still at hand.
    if (const auto clock = ZestrelGame::GamePlayJuggler(); clock && mHintsController)
        clock->remove(mHintsController);
    Release(mHintsController);
    Release(mMultipliersReseter);
    Release(mItemSelector);
    Release(mBerryCatching);
    Release(mDoubleZestrelModeFX);
    Release(mItemsJumping);
    Release(mGingersPool);
    Release(mGrassInfecting);
    Release(mItemsSwapper);
    if (const auto clock = ZestrelGame::GamePlayJuggler()) {
        if (mAnimalSpray)
            clock->remove(mAnimalSpray);
        if (mMultipliersInfecter)
            clock->remove(mMultipliersInfecter);
    }
    Release(mBoostersActivator);
    Release(mButterflyNet);
    Release(mRake);
    Release(mSeeds);
    Release(mAnimalSpray);
    Release(mMultipliersInfecter);
    Release(mBerriesHandler);
    Release(mWallsHandler);
    Release(mFiresHandler);
    Release(mThornsHandler);
    Release(mMolesHandler);
    Release(mFoxesHandler);
    Release(mHamstersHandler);
    Release(mFlowersHandler);
    Release(mHoneycombHandler);
    Release(mBeehiveHandler);
    Release(mHoneyHandler);
    Release(mRewardingMessageController);
    Release(mMatchScoreTextsController);
    mPlacementUpdaters.clear();
    Release(mInvalidItemInstance);
    Release(mEmptyItemInstance);
    // The list holds the addresses of the members, so the reset clears the members themselves and
    // not copies. The root sprite comes last, after the layers it contains have been detached and
    // disposed.
    for (auto* layer : {&mBackAdd, &mBackNormal, &mUnderAdd, &mUnderNormal, &mTopNormal, &mTopAdd, &mItemsSprite, &mSprite}) {
        if (*layer) {
            (*layer)->removeFromParent();
            (*layer)->dispose();
        }
        layer->reset();
    }
    Release(mZOrdering);
}
