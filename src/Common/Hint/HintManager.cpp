#include "Common/Hint/HintManager.h"

#include "engine/display/DisplayObjectContainer.h"

HintManager::HintManager()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
{
}

void HintManager::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    layer->addChild(mContainer);
}
