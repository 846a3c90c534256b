/*
 * Builds the tooltip's background and text field on first use and sizes both to the text. Message
 * runs Build, grows a trial box until the measured text fits, and stores the final size for
 * callers that place the box.
 */
#include "Common/Hint/Hint.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "engine/text/TextField.h"

void Hint::Build()
{
    // The text field doubles as the built flag, so later messages reuse the same children.
    if (text_field)
        return;
    bg = std::make_shared<Scale9Image>(
        std::make_shared<PopupSkin>(0.3333, 0.3333, 0.3333, 0.3333, PopupRoutines::Texture("hints_bg")));
    addChild(bg);
    text_field = TextFieldRoutines::NewDefaultTextField(10, 10, "", 10, 0xFFFF00);
    text_field->setMultiLine(true);
    text_field->setWordWrap(true);
    text_field->setPivotX(5);
    text_field->setPivotY(5);
    text_field->setX(5);
    text_field->setY(5);
    engine::DropShadowFilter shadow;
    shadow.distance = 0.5f * PopupRoutines::GlowBlur();
    shadow.angleDegrees = 45;
    shadow.blurX = shadow.blurY = 0;
    text_field->setFilters({shadow});
    addChild(text_field);
}

void Hint::Message(const std::string& text)
{
    Build();
    // Auto scaling stays off while the box is being measured and returns once its size is settled.
    text_field->setAutoScale(false);
    text_field->setText(text);
    float width = START_SIZE;
    float height = START_SIZE;
    text_field->setBoxSize(width, height);
    for (int step = 0; step < MAX_STEPS; ++step) {
        const bool wide = text_field->textWidth() > width;
        const bool tall = text_field->textHeight() > height;
        if (!wide && !tall)
            break;
        // The first step gives 13 by 3.9, as the height follows at 0.3 of the width. The last
        // widening goes from 91 to 94, with height 28.2; after that only the height grows.
        if (width < WIDEST_GROWING) {
            width += STEP;
            height = 0.3f * width;
        } else if (tall) {
            height += STEP;
        } else {
            // Only a word wider than the widest box is left over: more height cannot help.
            break;
        }
        text_field->setBoxSize(width, height);
    }
    text_field->setAutoScale(true);
    bg->setWidth(width);
    bg->setHeight(height);
    hint_width = width;
    hint_height = height;
}
