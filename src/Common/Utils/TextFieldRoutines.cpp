/*
 * Builds text fields with one shared setup and keeps two static lists of weak entries, one for
 * fields and one for button labels. Registering appends an entry, and a language change walks both
 * lists so that each entry looks its text up again through UtilFunctions::GetTranslatedString.
 * Entries whose object is gone are removed before an append, a walk or a read through the
 * accessors.
 */
#include "Common/Utils/TextFieldRoutines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Constants/CommonConstants.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/FormatableTextField.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"

std::vector<TextFieldReInitParams> TextFieldRoutines::sTextfieldsToUpdate;
std::vector<ButtonsReInitParams> TextFieldRoutines::sButtonsToUpdate;

namespace {

// Faces the host has, best first: condensed heavy capitals for "Impact", a wide humanist sans
// for "Verdana". The page ships only the game's own Roboto faces, so there the stand-ins are
// the nearest of those.
const std::vector<std::string> IMPACT_STAND_INS = {"RobotoCondensed-Bold", "Roboto-Black"};
const std::vector<std::string> VERDANA_STAND_INS = {"DejaVuSans", "Roboto-Regular"};

// The pivot is taken from the box size at this moment: a box of 200 by 40 gets the pivot 100, 20.
// Nothing here recomputes it, so code that resizes the box later has to set the pivot again.
void Configure(engine::TextField& field)
{
    field.setTouchable(false);
    field.setAutoScale(true);
    field.setBorder(CommonConstants::DEBUG_TEXT_FIELDS);
    field.setPivotX(field.boxWidth() / 2);
    field.setPivotY(field.boxHeight() / 2);
    field.setHAlign(engine::HAlign::Center);
    field.setVAlign(engine::VAlign::Center);
}

std::string TextOf(const std::string& key, const std::vector<std::string>& replaces, const std::string& rawText)
{
    return key.empty() ? rawText : UtilFunctions::GetTranslatedString(key, replaces);
}

} // namespace

void TextFieldReInitParams::RefreshText() const
{
    // Locking holds the field alive while its text is set; an entry whose field is gone does
    // nothing.
    if (auto field = text_field.lock()) {
        field->setText(TextOf(key, replaces, raw_text));
    }
}

void ButtonsReInitParams::RefreshText() const
{
    if (auto target = button.lock()) {
        target->SetText(TextOf(key, replaces, raw_text));
    }
}

void TextFieldRoutines::RegisterGameFonts()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    auto& fonts = engine::FontRegistry::instance();
    fonts.registerAlias("Impact", IMPACT_STAND_INS);
    fonts.registerAlias("Verdana", VERDANA_STAND_INS);
    fonts.setFallback(std::string(CommonConstants::ROBOTO_FONT_NAME));
}

std::shared_ptr<engine::TextField> TextFieldRoutines::NewDefaultTextField(int width, int height,
                                                                          const std::string& text, double fontSize,
                                                                          unsigned color, bool bold,
                                                                          const std::string& fontName)
{
    // Comes before the field is created, so that a name such as "Impact" is already known to the
    // font registry.
    RegisterGameFonts();
    engine::TextFormat format;
    format.font = fontName.empty() ? std::string(CommonConstants::ROBOTO_FONT_NAME) : fontName;
    // Callers pass the unscaled size; the field's format holds the scaled one. With a scale of
    // 0.5, 12 would become 6.
    format.size = static_cast<float>(fontSize * CommonConstants::GLOBAL_TEXT_SCALE);
    format.color = color;
    format.bold = bold;
    auto field = engine::TextField::create(static_cast<float>(width), static_cast<float>(height), text, format);
    Configure(*field);
    return field;
}

std::shared_ptr<FormatableTextField> TextFieldRoutines::NewDefaultFormatableTextField(int width, int height,
                                                                                      const std::string& text,
                                                                                      double fontSize,
                                                                                      unsigned color, bool bold)
{
    auto field = std::make_shared<FormatableTextField>(width, height, text,
                                                       std::string(CommonConstants::ROBOTO_FONT_NAME),
                                                       fontSize * CommonConstants::GLOBAL_TEXT_SCALE, color, bold);
    Configure(*field);
    return field;
}

void TextFieldRoutines::RedrawTextField(const std::shared_ptr<engine::TextField>& field)
{
    if (ZestrelGame::IsMobile() || !field) {
        return;
    }
    // The two flips belong together: each reads the current state, so a plain field goes bold and
    // back to plain. A single one would leave the field in the other weight.
    field->setBold(!field->bold());
    field->setBold(!field->bold());
    field->redraw();
}

void TextFieldRoutines::DropExpired()
{
    // The remaining entries keep their order, which the refresh relies on.
    std::erase_if(sTextfieldsToUpdate, [](const TextFieldReInitParams& p) { return p.text_field.expired(); });
    std::erase_if(sButtonsToUpdate, [](const ButtonsReInitParams& p) { return p.button.expired(); });
}

void TextFieldRoutines::HandleLocaleChanged()
{
    DropExpired();
    // Copies: a refreshed text may make a component register anew.
    const auto fields = sTextfieldsToUpdate;
    for (const auto& entry : fields) {
        entry.RefreshText();
    }
    // Copied only after the fields are done, so a button registered while they were refreshed is
    // included. A field registered during the walk above is not visited by it.
    const auto buttons = sButtonsToUpdate;
    for (const auto& entry : buttons) {
        entry.RefreshText();
    }
}

void TextFieldRoutines::RegisterTextField(const std::shared_ptr<engine::TextField>& field, const std::string& key,
                                          const std::vector<std::string>& replaces, const std::string& rawText)
{
    // Neither sets the text nor looks for an earlier entry of the same field. A field registered
    // with two keys gets both texts in turn at a language change, and the later one stays.
    DropExpired();
    sTextfieldsToUpdate.push_back(TextFieldReInitParams{field, key, replaces, rawText});
}

void TextFieldRoutines::RegisterButton(const std::shared_ptr<TiledButton3>& button, const std::string& key,
                                       const std::vector<std::string>& replaces, const std::string& rawText)
{
    DropExpired();
    sButtonsToUpdate.push_back(ButtonsReInitParams{button, key, replaces, rawText});
}

// Returns the live list, not a copy. A later registration or clean-up can move its entries, so
// don't hold iterators across such calls.
const std::vector<TextFieldReInitParams>& TextFieldRoutines::TextfieldsToUpdate()
{
    DropExpired();
    return sTextfieldsToUpdate;
}

const std::vector<ButtonsReInitParams>& TextFieldRoutines::ButtonsToUpdate()
{
    DropExpired();
    return sButtonsToUpdate;
}
