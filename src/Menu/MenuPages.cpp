#include "Menu/MainPage.h"
#include "Menu/MapPage.h"

#include "PageBackdrop.h"
#include "engine/display/DisplayObjectContainer.h"


MainPage::MainPage()
    : mBackdrop(std::make_shared<PageBackdrop>(0x2F6FB0, 0x8FD3F4, "Start"))
    , mContainer(mBackdrop->Container())
{
}

void MainPage::OnResize()
{
    mBackdrop->Layout();
}

void MainPage::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mContainer);
}

void MainPage::RemoveFromParent()
{
    mContainer->removeFromParent();
}

bool MainPage::main_visible() const
{
    return mContainer->parent() != nullptr;
}

MapPage::MapPage()
    : mBackdrop(std::make_shared<PageBackdrop>(0x2E7D32, 0xA5D66F, "World map"))
    , mContainer(mBackdrop->Container())
{
}

void MapPage::OnResize()
{
    mBackdrop->Layout();
}

void MapPage::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mContainer);
}

void MapPage::RemoveFromParent()
{
    mContainer->removeFromParent();
}

bool MapPage::Attached() const
{
    return mContainer->parent() != nullptr;
}
