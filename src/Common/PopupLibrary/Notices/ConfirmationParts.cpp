/*
 * Assembles shared popup pieces directly into the popup passed in, and hands the title and buttons
 * back through reference parameters. A question is made from the same header and button helpers
 * that single popups use. The buttons come without click handlers, which the calling popup has to
 * attach.
 */
#include "Common/PopupLibrary/Notices/ConfirmationParts.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

std::shared_ptr<engine::Image> ConfirmationParts::AddHeader(engine::DisplayObjectContainer& popup, float frameWidth,
    const std::string& titleKey, float titleMargin, std::shared_ptr<engine::TextField>& title)
{
    auto header = AddHeaderWithText(popup, frameWidth, UtilFunctions::GetTranslatedString(titleKey), titleMargin, title);
    // Registration ties the field to its key, which is the only difference from a header given
    // plain text.
    TextFieldRoutines::RegisterTextField(title, titleKey);
    return header;
}

std::shared_ptr<engine::Image> ConfirmationParts::AddHeaderWithText(engine::DisplayObjectContainer& popup, float frameWidth,
    const std::string& text, float titleMargin, std::shared_ptr<engine::TextField>& title)
{
    auto header = PopupRoutines::NewImage("wooden_header", true);
    header->setX(frameWidth / 2);
    header->setY(10);
    popup.addChild(header);
    // The margin narrows the text against the plate: a margin of 10 leaves 5 free on either side.
    const float width = header->width() - titleMargin;
    title = PopupRoutines::NewText(width, 22, text, 22, 0xFFFFFF, 0x8E4B07);
    // The pivot is the middle of the text box, 11 being half its height of 22, so the title shares
    // its position with the header.
    title->setPivotX(width / 2);
    title->setPivotY(11);
    title->setX(frameWidth / 2);
    title->setY(10);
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
    // Taken after the width is set, because the pivot is half of the final size. Callers therefore
    // position a button by its centre.
    button->setPivotX(button->width() / 2);
    button->setPivotY(button->height() / 2);
    TextFieldRoutines::RegisterButton(button, labelKey);
    return button;
}

void ConfirmationParts::AddQuestion(engine::DisplayObjectContainer& popup, const std::string& group,
    std::shared_ptr<engine::TextField>& title, std::shared_ptr<TiledButton3>& yes, std::shared_ptr<TiledButton3>& no)
{
    // The 270 is the frame width that the positions below are worked out for, with its middle at
    // 135.
    AddHeader(popup, 270, group + "/title", 10, title);
    auto message =
        PopupRoutines::NewText(230, 20, UtilFunctions::GetTranslatedString(group + "/message"), 20, 0x774113, 0xEEA74B);
    // Half of the 230 text width is 115, so the message runs from 20 to 250.
    message->setX(135 - 115);
    message->setY(45);
    TextFieldRoutines::RegisterTextField(message, group + "/message");
    popup.addChild(message);
    const auto plateSkin = std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3,
        PopupRoutines::Texture("wooden_under_button"));
    // The centres lie 60 to either side of the middle. The plates span 25 to 125 and 145 to 245,
    // and are added before the buttons so that they lie underneath.
    for (const float x : {75.0f, 195.0f}) {
        auto plate = std::make_shared<Scale9Image>(plateSkin);
        plate->setWidth(100);
        plate->setHeight(35);
        plate->setX(x - 50);
        plate->setY(105 - 17.5f);
        popup.addChild(plate);
    }
    // At 85 wide on the same centre as its 100 wide plate, the button leaves 7.5 of the plate
    // showing on each side.
    yes = NewButton("wooden_common_red_button", group + "/yesButton", 70, 20, 0x8A0900, 85);
    yes->setX(75);
    yes->setY(105);
    popup.addChild(yes);
    no = NewButton("wooden_common_green", group + "/noButton", 70, 20, 0x128907, 85);
    no->setX(195);
    no->setY(105);
    popup.addChild(no);
}
