/*
 * Shares ownership of the boosters in a list fixed at construction; after Delete the list is empty
 * and no id is found.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GamePlay/LevelField/Boosters/IBooster.h"

// Starts and stops the field's boosters by id for the booster buttons.
class BoostersActivator : public IDeleteable {
public:
    explicit BoostersActivator(std::vector<std::shared_ptr<IBooster>> boosters) : mBoosters(std::move(boosters)) {}

    void ActivateBooster(const std::string& id, IBooster::Callback onComplete);
    void DeactivateBooster(const std::string& id, IBooster::Callback onComplete);
    std::shared_ptr<IBooster> GetBooster(const std::string& id) const;
    // Releases the references only; Delete is not called on the boosters themselves.
    void Delete() override { mBoosters.clear(); }

private:
    std::vector<std::shared_ptr<IBooster>> mBoosters;
};
