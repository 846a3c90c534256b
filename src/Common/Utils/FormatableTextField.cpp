/*
 * Builds a text field from plain font values and keeps its own copy of the two layout switches,
 * which each setter updates together with the base class setting.
 */
#include "Common/Utils/FormatableTextField.h"

#include "Common/Utils/TextFieldRoutines.h"

namespace {

engine::TextFormat Format(const std::string& fontName, double fontSize, unsigned color, bool bold)
{
    // Runs while the base class arguments are evaluated, so the fonts are registered before the
    // text field is constructed.
    TextFieldRoutines::RegisterGameFonts();
    engine::TextFormat format;
    format.font = fontName;
    format.size = static_cast<float>(fontSize);
    format.color = color;
    format.bold = bold;
    return format;
}

} // namespace

FormatableTextField::FormatableTextField(int width, int height, const std::string& text, const std::string& fontName,
                                         double fontSize, unsigned color, bool bold)
    : engine::TextField(static_cast<float>(width), static_cast<float>(height), text,
                        Format(fontName, fontSize, color, bold))
{
    // Matches the false defaults of mMultiline and mWordWrap.
    setMultiLine(false);
    setWordWrap(false);
}

void FormatableTextField::Multiline(bool value)
{
    mMultiline = value;
    setMultiLine(value);
}

void FormatableTextField::WordWrap(bool value)
{
    mWordWrap = value;
    setWordWrap(value);
}
