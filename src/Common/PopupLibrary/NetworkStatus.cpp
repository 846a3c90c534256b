#include "Common/PopupLibrary/NetworkStatus.h"

#include "Common/GameOptions/VisibleStage.h"
#include "engine/display/DisplayObjectContainer.h"

NetworkStatus::NetworkStatus()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
{
}

void NetworkStatus::Init()
{
    mBuilt = true;
}

void NetworkStatus::alignToCorner()
{
    mContainer->setX(static_cast<float>(VisibleStage::Width()) - 10 - mContainer->width());
    mContainer->setY(static_cast<float>(VisibleStage::Height()) - 10 - mContainer->height());
}
