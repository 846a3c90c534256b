#include "GamePlay/HUD/HUD.h"

#include "GamePlay/GamePlay.h"

#include "Common/Utils/CoordinatesNormalization.h"
#include "GamePlay/HUD/GoalsHUD.h"
#include "GamePlay/HUD/MovesLeftHUD.h"
#include "GamePlay/HUD/ScoreBarHUD.h"
#include "GamePlay/HUD/SettingsHUD.h"
#include "engine/display/DisplayObjectContainer.h"

HUD::HUD()
    : mSprite(std::make_shared<engine::DisplayObjectContainer>())
{
    auto score = std::make_shared<ScoreBarHUD>();
    auto moves = std::make_shared<MovesLeftHUD>();
    auto goals = std::make_shared<GoalsHUD>();
    auto settings = std::make_shared<SettingsHUD>();
    mScoreBarHUD = score;
    mMovesLeftHUD = moves;
    mGoalsHUD = goals;
    mSettingsHUD = settings;
    mComponentsVector = {score, moves, goals, settings};
    for (const auto& part : mComponentsVector)
        part->AddToParent(mSprite);
    UpdateHUD();
}

void HUD::OnResize()
{
    for (const auto& part : mComponentsVector)
        part->OnResize();
}

void HUD::OnNormalizeCoords()
{
    if (mSprite)
        CoordinatesNormalization::NormalizeCoords(mSprite);
    for (const auto& part : mComponentsVector)
        part->OnNormalizeCoords();
}

void HUD::Delete()
{
    for (const auto& part : mComponentsVector)
        part->Delete();
    mComponentsVector.clear();
    mScoreBarHUD.reset();
    mMovesLeftHUD.reset();
    mGoalsHUD.reset();
    mSettingsHUD.reset();
    mOnShowed = nullptr;
    if (mSprite) {
        mSprite->removeFromParent();
        mSprite->dispose();
        mSprite.reset();
    }
}

void HUD::PrepareForLevelShowing()
{
    for (const auto& part : mComponentsVector)
        part->PrepareForLevelShowing();
}

void HUD::OnShowingLevel(std::function<void()> onComplete)
{
    mOnShowed = std::move(onComplete);
    mComponentsToShowing = static_cast<int>(mComponentsVector.size());
    if (mComponentsToShowing == 0) {
        OnComponentShowed();
        return;
    }
    const auto parts = mComponentsVector;
    for (const auto& part : parts)
        part->OnShowingLevel([this]() {
            if (--mComponentsToShowing <= 0)
                OnComponentShowed();
        });
}

void HUD::OnComponentShowed()
{
    GamePlay::TakeAndCall(mOnShowed);
}

void HUD::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    if (parent && mSprite)
        parent->addChild(mSprite);
}

void HUD::AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>& parent, int index)
{
    if (parent && mSprite)
        parent->addChildAt(mSprite, index);
}

void HUD::RemoveFromParent()
{
    if (mSprite)
        mSprite->removeFromParent();
}

std::shared_ptr<engine::DisplayObjectContainer> HUD::GetParent() const
{
    return mSprite ? mSprite->parent() : nullptr;
}

void HUD::UpdateHUD()
{
    for (const auto& part : mComponentsVector)
        part->UpdateHUD();
}

void HUD::SetTouchableState(bool touchable)
{
    if (mSprite)
        mSprite->setTouchable(touchable);
}
