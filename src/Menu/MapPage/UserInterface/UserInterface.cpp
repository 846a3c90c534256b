/*
 * Holds what the map bars share: number and life texts, label and image factories, popup requests
 * and the root container. The static helpers read the player's data afresh on each call and keep
 * nothing, while a bar fills mRoot and its owner attaches or detaches that one container.
 */
#include "Menu/MapPage/UserInterface/UserInterface.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Common/Resources/MapUIResources.h"
#include "Menu/MapPlayerData.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/geom/Rectangle.h"

#include <algorithm>
#include "Menu/MenuPopups.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/text/TextField.h"

#include <cmath>
#include <cstdio>

std::string UserInterface::GoldText(double balance)
{
    // Two decimals are printed and then trimmed: 12.5 goes from "12.50" to "12.5", and 100 from
    // "100.00" to "100". The point stops the trimming, so zeros of the whole part stay. A tiny
    // debt such as -0.001 rounds to "-0" and is shown as "0".
    const double rounded = std::round(balance * 100) / 100;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

int UserInterface::InboxCount()
{
    return MapPlayerData::inbox_gifts + MapPlayerData::inbox_requests;
}

bool UserInterface::LivesFull()
{
    return MapPlayerData::life() >= MapPlayerData::total_lives;
}

std::string UserInterface::LifeText()
{
    return LivesFull() ? UtilFunctions::GetTranslatedString("MapUserInterface/lifeFull")
                       : GameDates::getInstance()->life_time_text;
}

std::shared_ptr<engine::TextField> UserInterface::Text(float width, float height, float size, std::uint32_t colour)
{
    TextFieldRoutines::RegisterGameFonts();
    engine::TextFormat format;
    format.font = std::string(CommonConstants::ROBOTO_FONT_NAME);
    format.size = size;
    format.color = colour;
    auto field = engine::TextField::create(width, height, "", format);
    field->setAutoScale(true);
    // Labels lie over fields and buttons, so they let touches through to what is beneath.
    field->setTouchable(false);
    field->setFilters({engine::GlowFilter{0x6E3F17, 1.0f, 3, 3, 4, 1, false}});
    return field;
}

void UserInterface::QueueBuyLife()
{
    // Checked at the moment of the tap, since a caller such as the web bar's life field can still
    // be tapped when lives are full.
    if (!LivesFull())
        MenuPopups::Queue(PopupId::BUY_LIFE_POPUP);
}

void UserInterface::QueueGoldShop()
{
    MenuPopups::Queue(MenuPopups::BUY_CURRENCY_POPUP);
}

UserInterface::UserInterface()
    : mRoot(std::make_shared<engine::DisplayObjectContainer>())
{
}

void UserInterface::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& parent)
{
    parent->addChild(mRoot);
}

void UserInterface::RemoveFromParent()
{
    mRoot->removeFromParent();
}

std::shared_ptr<engine::Texture> UserInterface::UITexture(const std::string& name)
{
    // Gives null both when the resources are not there and when they return no texture; UIImage
    // passes that on as a null image.
    const auto resources = ZestrelGame::MapUIResourcesInstance();
    return resources ? resources->GetTexture(name) : nullptr;
}

std::shared_ptr<engine::Image> UserInterface::UIImage(const std::string& name, float x, float y)
{
    const auto texture = UITexture(name);
    if (!texture)
        return nullptr;
    auto image = engine::Image::create(texture);
    image->setX(x);
    image->setY(y);
    return image;
}

double UserInterface::BarHeight() const
{
    if (!mRoot)
        return 0;
    // In the space the bar is placed in, so its own offset counts.
    const auto parent = mRoot->parent();
    engine::Rectangle box;
    // Without a parent the box is measured in the root's own space, where the root's offset does
    // not count. A bar lying wholly above the top, say from -10 to -4, gives 0 instead of a
    // negative height.
    mRoot->getBounds(parent ? static_cast<const engine::DisplayObject*>(parent.get()) : mRoot.get(), box);
    return std::max(0.0, static_cast<double>(box.y + box.height));
}
