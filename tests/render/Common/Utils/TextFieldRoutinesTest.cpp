/*
 * Checks the text fields and buttons that the game's text helpers make, and how a language change
 * reaches them. Registered fields and buttons go into two static lists together with their
 * translation key and arguments; handling a locale change goes through the lists and sets each
 * text again. The fixture swaps in its own small translation table and empties both lists around
 * each test, because this state is shared by the whole process. Other tests cover default
 * settings, the faces behind the font names, and redrawing that depends on the platform flag.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <map>

#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/FormatableTextField.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Controllers/PlatformUtility.h"
#include "ZestrelGame.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "support/OffscreenStage.h"

namespace {

class TextFieldRoutinesTest : public ::testing::Test {
protected:
    TextFieldRoutinesTest() : mScreen(64, 64)
    {
        // Static state outlives a test, so the real table is kept here and put back by the
        // destructor; without that, later tests would read these two entries.
        mSaved = ZestrelGame::sTranslations;
        // One string per language, a {{key}}=text entry on each line. {0} stands for the first
        // argument given at registration.
        ZestrelGame::sTranslations = {{"en", "{{BuyLifePopup/buyButton}}=Buy a life for {0} Gold\n{{A/b}}=Bee\n"}};
        TextFieldRoutines::sTextfieldsToUpdate.clear();
        TextFieldRoutines::sButtonsToUpdate.clear();
    }
    ~TextFieldRoutinesTest() override
    {
        ZestrelGame::sTranslations = mSaved;
        TextFieldRoutines::sTextfieldsToUpdate.clear();
        TextFieldRoutines::sButtonsToUpdate.clear();
    }

    zestrel::test::OffscreenStage mScreen;
    std::map<std::string, std::string> mSaved;
};

} // namespace

TEST_F(TextFieldRoutinesTest, DefaultFieldSettings)
{
    auto field = TextFieldRoutines::NewDefaultTextField(64, 30, "x", 20);
    EXPECT_FLOAT_EQ(field->fontSize(), 18);
    EXPECT_EQ(field->font(), "Roboto-Black");
    // The pivot is the middle of the field: 64 / 2 = 32 and 30 / 2 = 15.
    EXPECT_FLOAT_EQ(field->pivotX(), 32);
    EXPECT_FLOAT_EQ(field->pivotY(), 15);
    EXPECT_FALSE(field->touchable());
    EXPECT_TRUE(field->autoScale());
    EXPECT_EQ(field->hAlign(), engine::HAlign::Center);
    EXPECT_EQ(field->vAlign(), engine::VAlign::Center);
    EXPECT_EQ(TextFieldRoutines::NewDefaultTextField(10, 10, "", 12, 0, false, "Impact")->font(), "Impact");

    auto formatable = TextFieldRoutines::NewDefaultFormatableTextField(40, 20, "title");
    EXPECT_EQ(formatable->font(), "Roboto-Black");
    EXPECT_FALSE(formatable->Multiline());
    EXPECT_FALSE(formatable->multiLine());
    EXPECT_FALSE(formatable->wordWrap());
    // A field constructed directly keeps its own default font; the Roboto-Black above comes from
    // the helper.
    EXPECT_EQ(FormatableTextField(10, 10, "").font(), "Verdana");
}

// The stand-ins for the names some records default to draw in the desktop's condensed and
// wide faces, found among the faces the host has rather than at paths of their own.
TEST_F(TextFieldRoutinesTest, StandInFontsDrawInTheirIntendedFaces)
{
    TextFieldRoutines::RegisterGameFonts();
    auto& fonts = engine::FontRegistry::instance();
    EXPECT_TRUE(fonts.has("Roboto-Black"));
    const struct {
        const char* name;
        const char* face;
    } standIns[] = {{"Impact", "/RobotoCondensed-Bold.ttf"}, {"Verdana", "/DejaVuSans.ttf"}, {"Roboto-Black", "/Roboto-Black.ttf"}};
    for (const auto& standIn : standIns) {
        SCOPED_TRACE(standIn.name);
        EXPECT_TRUE(fonts.has(standIn.name));
        // The field is drawn first, so that the registry has a use of this font to report below.
        TextFieldRoutines::NewDefaultTextField(80, 20, "Play", 12, 0, false, standIn.name)->redraw();
        const auto uses = fonts.uses();
        const auto use = std::find_if(uses.begin(), uses.end(), [&](const auto& u) { return u.name == standIn.name && !u.bold; });
        ASSERT_NE(use, uses.end());
        EXPECT_FALSE(use->fallback);
        EXPECT_TRUE(use->source.ends_with(standIn.face)) << use->source;
    }
}

TEST_F(TextFieldRoutinesTest, RedrawOnlyOnTheWeb)
{
    auto field = TextFieldRoutines::NewDefaultTextField(64, 30, "abc");
    field->redraw();
    // Read after one explicit redraw, so that the field's first drawing does not count towards the
    // difference.
    const int before = field->redrawCount();
    TextFieldRoutines::RedrawTextField(field);
    EXPECT_EQ(field->redrawCount(), before);
    // The platform flag is global, so it is set back right after the call and before the checks.
    ZestrelGame::SetIsMobile(false);
    TextFieldRoutines::RedrawTextField(field);
    ZestrelGame::SetIsMobile(true);
    EXPECT_FALSE(field->bold());
    EXPECT_EQ(field->redrawCount(), before + 1);
}

TEST_F(TextFieldRoutinesTest, LanguageChangeSetsFieldsThenButtonsInOrder)
{
    auto priced = TextFieldRoutines::NewDefaultTextField(64, 30, "");
    auto raw = TextFieldRoutines::NewDefaultTextField(64, 30, "");
    auto button = TiledButton3::Create(engine::Texture::fromBitmap(engine::Bitmap(30, 12, 0xFF808080)), nullptr,
                                       nullptr, std::make_shared<TiledButton3TextParams>("old"));
    TextFieldRoutines::RegisterButton(button, "A/b");
    TextFieldRoutines::RegisterTextField(priced, "BuyLifePopup/buyButton", {"9"});
    TextFieldRoutines::RegisterTextField(raw, "", {}, "$0.99");
    TextFieldRoutines::RegisterTextField(priced, "A/b");  // registered twice: set twice, last wins

    TextFieldRoutines::HandleLocaleChanged();
    EXPECT_EQ(raw->text(), "$0.99");
    EXPECT_EQ(priced->text(), "Bee");
    EXPECT_EQ(button->GetText(), std::optional<std::string>("Bee"));

    // Drops the newest entry, priced with A/b. The earlier entry for the same field then decides
    // its text, and its argument 9 fills {0}.
    TextFieldRoutines::sTextfieldsToUpdate.pop_back();
    TextFieldRoutines::HandleLocaleChanged();
    EXPECT_EQ(priced->text(), "Buy a life for 9 Gold");
}

TEST_F(TextFieldRoutinesTest, DeletedFieldsAndButtonsLeaveTheRegistry)
{
    auto kept = TextFieldRoutines::NewDefaultTextField(64, 30, "");
    {
        // The field and the button are released at the end of this block although both were
        // registered. The lists must therefore not keep them alive, or the counts below would
        // include them.
        auto dropped = TextFieldRoutines::NewDefaultTextField(64, 30, "");
        TextFieldRoutines::RegisterTextField(dropped, "A/b");
        auto button = TiledButton3::Create(engine::Texture::fromBitmap(engine::Bitmap(30, 12, 0xFF808080)), nullptr,
                                           nullptr, std::make_shared<TiledButton3TextParams>("x"));
        TextFieldRoutines::RegisterButton(button, "A/b");
    }
    TextFieldRoutines::RegisterTextField(kept, "A/b");
    EXPECT_EQ(TextFieldRoutines::TextfieldsToUpdate().size(), 1U);
    EXPECT_TRUE(TextFieldRoutines::ButtonsToUpdate().empty());
    EXPECT_NO_THROW(TextFieldRoutines::HandleLocaleChanged());
    EXPECT_EQ(kept->text(), "Bee");
}
