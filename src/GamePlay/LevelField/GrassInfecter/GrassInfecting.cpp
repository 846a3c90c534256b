/*
 * Runs the grass step over the whole level: it counts the qualifying cells, starts one pooled
 * GrassItemInfecter on each and calls back when the last of them reports. Infect fills the list
 * and joins the gameplay juggler, whose ticks reach advanceTime and go on to the infecters. Each
 * finished infecter lowers a shared counter through OnItemMultiplied, and at zero EndCall hands
 * the infecters back to the pool and leaves the juggler. The step is reported active before the
 * scan and idle once it ends.
 */
#include "GamePlay/LevelField/GrassInfecter/GrassInfecting.h"

#include <string>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Items/Item.h"
#include "Common/LevelData/GrassCells.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayFX_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/Background/LevelFieldBackGroundController.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/ItemPlusOneMultiplierFast/ItemPlusOneMultiplierFast.h"
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"
#include "GamePlay/LevelField/Matching/FXPools/DelayedTrack.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

namespace {

constexpr int GRASS_PIECES_COUNT = 12;

// The three functions look the level field up at each call, so the bundle keeps no field alive.
// Without level data grass stays null and Infect finds nothing to do; goal may be null even when
// grass is set.
GrassItemInfecter::Field CurrentField()
{
    GrassItemInfecter::Field field;
    if (const auto level = ZestrelGame::CurrentLevelDataInstance()) {
        field.grass = level->GrassCellsInstance();
        if (const auto goals = level->GoalsDataInstance()) field.goal = goals->GetCollectResourceGoals();
    }
    field.pieceAt = [](int x, int y) {
        const auto levelField = GamePlay::LevelFieldInstance();
        return levelField ? levelField->GetItem(x, y) : nullptr;
    };
    field.showGrass = [](int x, int y, bool visible) {
        const auto levelField = GamePlay::LevelFieldInstance();
        const auto background = levelField ? levelField->LevelFieldBackGroundControllerInstance() : nullptr;
        if (!background) return;
        if (visible)
            background->ShowGrass(x, y);
        else
            background->HideGrass(x, y);
    };
    field.addPlusOne = [](double x, double y) {
        const auto levelField = GamePlay::LevelFieldInstance();
        if (!levelField) return;
        levelField->LevelFieldMatchingInstance()->ItemPlusOneMultiplierFastControllerInstance()->AddMultiplier(
            levelField->GetTopEffectsNormalBlendingSprite(), x, y, 0);
    };
    return field;
}

}  // namespace

GrassInfecting::GrassInfecting() : mRequester(TouchableRequests::NewRequesterId()) {}

// A null goal lets any plain berry on grass through. GrassItemInfecter::Start checks the same
// conditions again and treats a miss as fatal, so a change here has to be matched there.
bool GrassInfecting::IsQualifying(const GrassCells* grass, const CollectResourcesGoal* goal, int x, int y, int type)
{
    if (!grass || !grass->IsGrassCell(x, y) || !Item::IsBerryWithoutIce(type)) return false;
    return !goal || goal->GetItemCollectGoalRefByType(type) != nullptr;
}

GrassItemInfectersPool& GrassInfecting::Pool()
{
    if (mGrassItemInfectersPool) return *mGrassItemInfectersPool;
    GrassStage stage;
    if (const auto field = GamePlay::LevelFieldInstance()) {
        stage.underItems = field->GetUnderItemsEffectsNormalBlendingSprite();
        stage.topEffects = field->GetTopEffectsNormalBlendingSprite();
    }
    if (const auto parameters = ZestrelGame::CommonParametersInstance()) stage.cellSize = parameters->LevelCellSize();
    stage.artFactor = ZestrelGame::IsMobile() ? GrassStage::MOBILE_ART_FACTOR : GrassStage::WEB_ART_FACTOR;
    GrassItemInfecter::Textures textures;
    if (const auto resources = ZestrelGame::GamePlayResourcesInstance()) {
        for (int i = 1; i <= GRASS_PIECES_COUNT; ++i) textures.pieces.push_back(resources->GetTexture("grassMultiplierPiece" + std::to_string(i)));
        const auto fx = resources->GamePlayFX_ResourceGettersInstance();
        for (int i = 0; i < 3; ++i) textures.dots.push_back(fx->GetInfectedItemDots_Texture(i));
        textures.glow = fx->GetGrassMultiplierGlow_Texture();
    }
    // The factory captures copies because both locals are gone by the time the pool makes a later
    // infecter; cell size and art factor therefore stay as they were at the first call.
    mGrassItemInfectersPool =
        std::make_unique<GrassItemInfectersPool>([textures, stage] { return std::make_shared<GrassItemInfecter>(textures, stage); });
    return *mGrassItemInfectersPool;
}

bool GrassInfecting::Infect(std::function<void()> onComplete)
{
    if (mIsActive) UtilFunctions::FatalError("GrassInfecting::Infect - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequester);
    mInfectersToComplete = 0;
    mGrassItemInfecters.clear();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto field = CurrentField();
    int qualifying = 0;
    if (field.grass && level) {
        for (int y = 0; y < level->LevelHeight(); ++y)
            for (int x = 0; x < level->LevelWidth(); ++x)
                if (IsQualifying(field.grass.get(), field.goal.get(), x, y, field.pieceAt(x, y)->Type())) ++qualifying;
    }
    // Nothing to animate: the active report and the stored callback are undone here, since no
    // infecter will come to do it.
    if (qualifying == 0) {
        mIsActive = false;
        mOnComplete = nullptr;
        GamePlay::ReportIdle(mRequester);
        return false;
    }
    // Counted in full before any cell starts, so that none can finish the call early.
    mInfectersToComplete = qualifying;
    // Weak, so that callbacks held by pooled infecters do not keep this object alive. The object
    // must already be owned by a shared_ptr, or shared_from_this below throws.
    std::weak_ptr<GrassInfecting> self = weak_from_this();
    // A non-zero count proves that level and grass are set. This pass has to accept the same cells
    // as the count: with one fewer the counter would stay above zero and the call would not end.
    for (int y = 0; y < level->LevelHeight(); ++y) {
        for (int x = 0; x < level->LevelWidth(); ++x) {
            if (!IsQualifying(field.grass.get(), field.goal.get(), x, y, field.pieceAt(x, y)->Type())) continue;
            mGrassItemInfecters.push_back(Pool().GetInstance());
            mGrassItemInfecters.back()->Start(x, y, field, [self] {
                if (const auto step = self.lock()) step->OnItemMultiplied();
            });
        }
    }
    if (const auto clock = ZestrelGame::GamePlayJuggler()) clock->add(shared_from_this());
    return true;
}

void GrassInfecting::advanceTime(double seconds)
{
    if (!mIsActive) return;
    // The size is read anew on each turn, because the last infecter to finish can empty the list
    // through EndCall in the middle of this loop.
    for (size_t i = 0; i < mGrassItemInfecters.size(); ++i) mGrassItemInfecters[i]->advanceTime(seconds);
}

void GrassInfecting::OnItemMultiplied()
{
    if (--mInfectersToComplete < 0) UtilFunctions::FatalError("GrassInfecting::OnItemMultiplied - counter is under zero");
    if (mInfectersToComplete > 0) return;
    // The list and the active flag are cleared before the callback is handed on, so that it may
    // start another Infect without meeting the fatal check.
    EndCall();
    GamePlay::ReportIdle(mRequester);
    DelayedTrack::Finish(mOnComplete);
}

void GrassInfecting::EndCall()
{
    for (auto& infecter : mGrassItemInfecters) mGrassItemInfectersPool->ReleaseInstance(std::move(infecter));
    mGrassItemInfecters.clear();
    mIsActive = false;
    if (const auto clock = ZestrelGame::GamePlayJuggler()) clock->remove(this);
}

void GrassInfecting::Delete()
{
    // EndCall needs the pool, which exists if any infecter was started; the lines below do the
    // cleanup for the case without one.
    if (mGrassItemInfectersPool) {
        EndCall();
        mGrassItemInfectersPool->Delete();
    }
    mIsActive = false;
    if (const auto clock = ZestrelGame::GamePlayJuggler()) clock->remove(this);
    mOnComplete = nullptr;
}
