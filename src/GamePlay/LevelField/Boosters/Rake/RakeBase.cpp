/*
 * Drives the rake booster from aiming to the last finished sweep. The targeting frame calls back
 * through the hooks set in the constructor: a cell under the cursor leads to GlowItems, a cancel
 * to UnglowAllItems and a taken cell to DoClick. DoClick starts one ready-made rake per matching
 * row, and OnRakeComplete counts them down until it tells the frame that all is done. The object
 * must be owned by a shared_ptr, since Activate calls shared_from_this.
 */
#include "GamePlay/LevelField/Boosters/Rake/RakeBase.h"

#include "Common/Constants/BoostersName.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Resources/SoundsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/Boosters/Rake/Rake.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/Matching/LevelFieldMatching.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace {

std::shared_ptr<engine::Texture> CursorTexture()
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    return resources ? resources->GamePlayLevelField_ResourceGettersInstance()->GetGameRake_Texture() : nullptr;
}

}  // namespace

RakeBase::RakeBase(bool mobile)
    : mFrame(std::string(BoostersName::RAKE), "RakeBase", mobile, CursorTexture())
{
    // The rakes lie under the cursor.
    for (int i = 0; i < MAX_POSSIBLE_LEVEL_SIZE; ++i) {
        // Made up front at child indices 0 to 7, so DoClick only has to start them.
        auto rake = std::make_shared<Rake>();
        rake->AddToParentAt(mFrame.Layer(), i);
        mRakes.push_back(std::move(rake));
    }
    mFrame.SetHooks({
        .isValidItem = &RakeBase::IsValidItem,
        .onCursorCell = [this](int x, int y) { GlowItems(x, y); },
        .onShowCursor = [this] { mFrame.Cursor()->setVisible(true); },
        .onCancel = [this] { UnglowAllItems(); },
        .takeItem = [this](int x, int y) { DoClick(x, y); },
        .sound = [](const SoundsResources& sounds) { return sounds.GetRakeBoosterSound(); },
    });
}

std::string RakeBase::Name() const
{
    return std::string(BoostersName::RAKE);
}

void RakeBase::Activate(Callback onComplete)
{
    mFrame.Activate(shared_from_this(), std::move(onComplete));
}

void RakeBase::Deactivate(Callback onComplete)
{
    mFrame.Deactivate(std::move(onComplete));
}

void RakeBase::GlowItems(int x, int y)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    const auto& picked = field->GetItem(x, y);
    // INVALID_ITEM stands for no colour here, and the test below then fails for berries too, so
    // the whole field dims.
    const int colour = picked->IsBerry() ? picked->GetGenericBerryType() : Item::INVALID_ITEM;
    field->ForEachItem([colour](int, int, const std::shared_ptr<VisibleItem>& item) {
        const bool lit = colour != Item::INVALID_ITEM && item->IsBerry() && item->GetGenericBerryType() == colour;
        item->SetAlpha(lit ? 1 : DIMMED_ALPHA);
    });
}

void RakeBase::UnglowAllItems()
{
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ForEachItem([](int, int, const std::shared_ptr<VisibleItem>& item) { item->SetAlpha(1); });
}

void RakeBase::DoClick(int x, int y)
{
    mFrame.Cursor()->setVisible(false);
    UnglowAllItems();
    const auto field = GamePlay::LevelFieldInstance();
    const auto pieces = field ? field->LevelFieldMatchingInstance() : nullptr;
    if (!pieces)
        return;
    // Read with no IsBerry check, so the cell must have passed IsValidItem.
    const int colour = field->GetItem(x, y)->GetGenericBerryType();
    const bool toGoal = pieces->HasResourceGoalFor(colour);
    // One entry per row however many matches it holds: with the colour twice in row 1 and once in
    // row 4, rows is {1, 4} and two rakes are due.
    std::vector<int> rows;
    for (int row = 0; row < field->LevelHeight(); ++row)
        for (int column = 0; column < field->LevelWidth(); ++column) {
            const auto& item = field->GetItem(column, row);
            if (item->IsBerry() && item->GetGenericBerryType() == colour) {
                rows.push_back(row);
                break;
            }
        }
    // Set before the first rake starts, so that a rake ending at once already finds its count.
    mRakesToComplete = static_cast<int>(rows.size());
    if (mRakesToComplete == 0)
        UtilFunctions::FatalError("RakeBase::DoClick - mRakesToComplete is zero");
    // The rakes' callbacks hold a bare this, so each first checks that the booster still exists.
    std::weak_ptr<IBooster> alive = weak_from_this();
    for (size_t i = 0; i < rows.size() && i < mRakes.size(); ++i)
        mRakes[i]->StartRake(rows[i], colour, toGoal, [this, alive] {
            if (alive.lock())
                OnRakeComplete();
        });
}

void RakeBase::OnRakeComplete()
{
    if (--mRakesToComplete < 0)
        UtilFunctions::FatalError("RakeBase::OnRakeComplete - counter is under zero");
    if (mRakesToComplete == 0)
        mFrame.AllDone();
}

void RakeBase::Delete()
{
    // The rakes hang in the frame's layer and are deleted before it.
    for (const auto& rake : mRakes)
        rake->Delete();
    mRakes.clear();
    mFrame.Delete();
}
