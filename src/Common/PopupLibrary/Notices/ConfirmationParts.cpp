#include "Common/PopupLibrary/Notices/ConfirmationParts.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

std::shared_ptr<engine::Image> ConfirmationParts::AddHeader(engine::DisplayObjectContainer& popup, float frameWidth,
    const std::string& titleKey, float titleMargin, std::shared_ptr<engine::TextField>& title)
{
    auto header = PopupRoutines::NewImage("wooden_header", true);
    header->setX(frameWidth / 2);
    header->setY(10);
    popup.addChild(header);
    const float width = header->width() - titleMargin;
    title = PopupRoutines::NewText(width, 22, UtilFunctions::GetTranslatedString(titleKey), 22, 0xFFFFFF, 0x8E4B07);
    title->setPivotX(width / 2);
    title->setPivotY(11);
    title->setX(frameWidth / 2);
    title->setY(10);
    TextFieldRoutines::RegisterTextField(title, titleKey);
    popup.addChild(title);
    return header;
}

std::shared_ptr<TiledButton3> ConfirmationParts::NewButton(const std::string& texture, const std::string& labelKey,
    float labelWidth, float labelHeight, std::uint32_t glowColor, float width)
{
    const auto label = PopupRoutines::NewButtonLabel(labelKey, labelWidth, labelHeight, 18, glowColor);
    const auto skin = PopupRoutines::Texture(texture);
    auto button = TiledButton3::Create(skin, skin, skin, label);
    button->setWidth(width);
    button->setPivotX(button->width() / 2);
    button->setPivotY(button->height() / 2);
    TextFieldRoutines::RegisterButton(button, labelKey);
    return button;
}
