#pragma once

#include <memory>

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ResourcesParameters.h"
#include "ZestrelGame.h"

namespace zestrel::test {

// Gives the root common parameters with the given screen definition for the life of
// the object (the resource scale factor follows from it), then restores the slot.
class ResourceScale {
public:
    explicit ResourceScale(int resourceVersion) : mSaved(ZestrelGame::Slots().commonParameters)
    {
        auto parameters = std::make_shared<CommonParameters>();
        parameters->ResourcesParametersInstance()->SetResourceVersion(resourceVersion);
        ZestrelGame::Slots().commonParameters = parameters;
    }
    ~ResourceScale() { ZestrelGame::Slots().commonParameters = mSaved; }
    ResourceScale(const ResourceScale&) = delete;
    ResourceScale& operator=(const ResourceScale&) = delete;

private:
    std::shared_ptr<CommonParameters> mSaved;
};

} // namespace zestrel::test
