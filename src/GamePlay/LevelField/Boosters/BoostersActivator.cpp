/*
 * Looks a booster up by id in a plain list and passes the call on; an id that is not in the list
 * is a fatal error for starting and stopping, but a null result from GetBooster.
 */
#include "GamePlay/LevelField/Boosters/BoostersActivator.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelField/LevelField.h"

std::shared_ptr<IBooster> BoostersActivator::GetBooster(const std::string& id) const
{
    for (const auto& booster : mBoosters)
        if (booster->Name() == id)
            return booster;
    return nullptr;
}

void BoostersActivator::ActivateBooster(const std::string& id, IBooster::Callback onComplete)
{
    const auto booster = GetBooster(id);
    if (!booster)
        UtilFunctions::FatalError("BoostersActivator::ActivateBosoter - Unknown booster");
    // The board's swapped and fallen state is reset before the booster can change any piece.
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ResetItemsSwappedAndFalledState();
    booster->Activate(std::move(onComplete));
}

void BoostersActivator::DeactivateBooster(const std::string& id, IBooster::Callback onComplete)
{
    const auto booster = GetBooster(id);
    if (!booster)
        UtilFunctions::FatalError("BoostersActivator::DeactivateBooster - Unknown booster");
    booster->Deactivate(std::move(onComplete));
}
