#include "GamePlay/LevelField/Matching/ShapeMatcherController.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/ExitLevelParams/UserExperienceTracking.h"
#include "Common/GameOptions/SoundsCountConstants.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Resources/Resources.h"
#include "Common/Resources/SoundsManager.h"
#include "Common/Resources/SoundsResources.h"
#include "GamePlay/CoreGamePlayActions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "GamePlay/Items/BerryItem.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "GamePlay/LevelField/ItemsSwapper/ItemsSwapper.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/Collecting/ItemsCollecter.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeDataPool.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/LevelField/RewardingMessages/RewardingMessageController.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"

ShapeMatcherController::ShapeMatcherController(const Common::LevelData::LevelData& levelModel,
                                               std::shared_ptr<ShapeRecognitor> recognitor)
    : mShapeRecognitor(std::move(recognitor))
    , mShapeDataPool(std::make_shared<ShapeDataPool>(levelModel.ItemsCount()))
    , mItemsCollecter(std::make_shared<ItemsCollecter>(levelModel.LevelWidth(), levelModel.LevelHeight()))
{
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->add(mItemsCollecter);
}

void ShapeMatcherController::IncCascadesCount()
{
    ++mCascadesCount;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->RewardingMessageControllerInstance()->IncrementCascadesCount();
}

bool ShapeMatcherController::MatchAllMatches(std::function<void()> onComplete)
{
    if (mIsActive)
        return true;
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequesterId);
    IncCascadesCount();
    if (!MatchOneStep()) {
        GamePlay::ReportIdle(mRequesterId);
        mCascadesCount = 0;
        mIsActive = false;
        mOnComplete = nullptr;
        return false;
    }
    return true;
}

int ShapeMatcherController::ShapeScore(ShapeData& shape, int cascades)
{
    const auto field = GamePlay::LevelFieldInstance();
    int reward = 0;
    IntCoordsVector& cells = shape.GetIntCoordsVectorInstance();
    for (int i = 0; i < cells.Size(); ++i) {
        const IntPoint& cell = cells.GetElementRef(i);
        const auto& item = field->GetItem(cell.x, cell.y);
        if (item->IsBerry())
            reward += static_cast<BerryItem&>(*item).Multiplier() + 1;
    }
    return cascades * reward * 20;
}

bool ShapeMatcherController::MatchOneStep()
{
    for (auto& shape : mShapes)
        mShapeDataPool->ReleaseToPool(std::move(shape));
    mShapes.clear();
    mShapeRecognitor->GetAllShapesInLevel(mShapes, *mShapeDataPool);
    if (mShapes.empty())
        return false;
    const auto field = GamePlay::LevelFieldInstance();
    const auto core = GamePlay::CoreGamePlayActionsInstance();
    const auto exit = GamePlay::LevelExitHandlerInstance();
    UserExperienceTracking* tracking =
        exit && field->ItemsSwapperInstance()->WasUsed() && mCascadesCount == 1
            ? exit->ExitLevelParamsInstance()->user_experience_tracking().get()
            : nullptr;
    mItemsCollecter->ResetMarkedItemsForCollecting();
    for (const auto& shape : mShapes) {
        const int type = shape->ShapeType();
        if (tracking) {
            if (ShapeType::IsThreeLine(type)) tracking->IncThreeInLineMatchCount();
            else if (ShapeType::IsFourLine(type)) tracking->IncFourInLineMatchCount();
            else if (ShapeType::IsFiveLine(type)) tracking->IncFiveInLineMatchCount();
            else if (ShapeType::IsG(type)) tracking->IncLMatchCount();
            else if (ShapeType::IsT(type)) tracking->IncTMatchCount();
        }
        field->RewardingMessageControllerInstance()->IncrementMatchesCount();
        if (core)
            core->AddScore(ShapeScore(*shape, mCascadesCount), false);
        IntCoordsVector& cells = shape->GetIntCoordsVectorInstance();
        for (int i = 0; i < cells.Size(); ++i)
            mItemsCollecter->MarkItemForCollecting(cells.GetElementRef(i).x, cells.GetElementRef(i).y);
    }
    if (const auto hud = GamePlay::HUDInstance())
        hud->UpdateHUD();
    mItemsCollecter->CollectMarkedItems([this]() { OnStepCollected(); });
    return true;
}

void ShapeMatcherController::OnStepCollected()
{
    if (!mIsActive)
        return;
    if (!MatchOneStep())
        Finish();
}

void ShapeMatcherController::Finish()
{
    IncCascadesCount();
    const int chain = mCascadesCount - 1;
    const auto parameters = ZestrelGame::CommonParametersInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    const auto sounds = ZestrelGame::SoundsManagerInstance();
    if (parameters && resources && sounds && chain >= 1
        && chain <= parameters->SoundsCountConstantsInstance()->MatchChainSoundsCount())
        if (const auto& catalogue = resources->SoundsResourcesInstance())
            sounds->PlayMP3SFX(catalogue->GetMatchChainSound(chain));
    GamePlay::ReportIdle(mRequesterId);
    mIsActive = false;
    GamePlay::TakeAndCall(mOnComplete);
}

void ShapeMatcherController::Delete()
{
    if (const auto clock = ZestrelGame::GamePlayJuggler(); clock && mItemsCollecter)
        clock->remove(mItemsCollecter);
    if (mItemsCollecter)
        mItemsCollecter->Delete();
    for (auto& shape : mShapes)
        shape->Delete();
    mShapes.clear();
    if (mShapeDataPool)
        mShapeDataPool->Delete();
    mShapeRecognitor.reset();
    mOnComplete = nullptr;
}
