#include "Menu/MainPage.h"
#include "Menu/MapPage.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/VisibleStage.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

namespace {
// A page that shows its background and title until its screens are built.
std::shared_ptr<engine::DisplayObjectContainer> EmptyPage(std::uint32_t top, std::uint32_t bottom, const char* title)
{
    auto container = std::make_shared<engine::DisplayObjectContainer>();
    const float w = static_cast<float>(VisibleStage::Width());
    const float h = static_cast<float>(VisibleStage::Height());
    auto background = engine::Quad::create(w, h, top);
    background->setVertexColor(2, bottom);
    background->setVertexColor(3, bottom);
    container->addChild(background);
    engine::TextFormat format;
    format.font = std::string(CommonConstants::ROBOTO_FONT_NAME);
    format.size = 28;
    format.color = 0xFFFFFF;
    auto label = engine::TextField::create(w, 60, title, format);
    label->setY(h / 2 - 30);
    container->addChild(label);
    return container;
}
} // namespace

MainPage::MainPage()
    : mContainer(EmptyPage(0x2F6FB0, 0x8FD3F4, "Start"))
{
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
    : mContainer(EmptyPage(0x2E7D32, 0xA5D66F, "World map"))
{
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
