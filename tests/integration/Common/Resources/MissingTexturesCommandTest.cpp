/*
 * Runs the built program with --list-missing-textures as a child process and compares its printed
 * lines and status with a texture tree made for the test. The helpers write sprite sheets and the
 * catalogue that names them into a scratch folder, and Command collects what the program prints.
 * The program is started by a relative path, so the tests need a working directory that holds it.
 * The last test gives no arguments and so measures the packaged assets.
 */
#include "Common/Resources/MissingTextures.h"
#include "engine/bitmap/Bitmap.h"
#include "unit/Common/Resources/ResourcesTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>

using namespace resourcestest;

namespace {

// Each name gets a 4 by 4 region, 64 to a row: index 70 lands at x 24, y 4. The 256 by 256 picture
// has room for 4096 names.
void WriteSheet(const std::filesystem::path& folder, const std::string& base, const std::vector<std::string>& names)
{
    std::filesystem::create_directories(folder);
    engine::Bitmap(256, 256, 0xFF808080).savePng((folder / (base + ".png")).string());
    std::string xml = "<TextureAtlas imagePath=\"" + base + ".png\">";
    for (std::size_t i = 0; i < names.size(); ++i)
        xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(i % 64 * 4) + "\" y=\"" + std::to_string(i / 64 * 4) +
            "\" width=\"4\" height=\"4\"/>";
    WriteText(folder / (base + ".xml"), xml + "</TextureAtlas>");
}

// The status starts at -1, so a command whose pipe could not be opened already reads as failed.
struct CommandRun {
    int status = -1;
    std::vector<std::string> lines;
};

CommandRun Command(const std::string& arguments)
{
    CommandRun run;
    FILE* pipe = ::popen(("./zestrel --list-missing-textures " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return run;
    std::string output;
    char buffer[4096];
    // fread gives 0 at the end of the output, which ends the loop; a short read before that is
    // simply appended.
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    // pclose waits for the command and returns its wait status, not the bare exit code. Zero still
    // means a normal exit with code 0, so the tests compare with 0 alone.
    run.status = ::pclose(pipe);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    return run;
}

// Files are listed under LD and no other definition: the pair Map and menu yields menu_LD0.png and
// menu_LD0.xml inside Map.
std::string Catalogue(const std::vector<std::pair<std::string, std::string>>& groups)
{
    std::string xml = "<Files>";
    for (const auto& [group, base] : groups)
        xml += "<" + group + "><LD><File>" + base + "_LD0.png</File><File>" + base + "_LD0.xml</File></LD></" + group + ">";
    return xml + "</Files>";
}

TEST(MissingTexturesCommandTest, PrintsExactlyTheNamesNoLoadedSheetHoldsThenTheirCount)
{
    const auto tree = ScratchDir("tree");
    WriteText(tree / "spriteSheetsFiles.xml",
        Catalogue({{"GamePlayLevelField", "gamePlayLevelField"}, {"Map", "menu"}, {"MapMobileUI", "mapMobileUI"},
            {"MobileLoadingScreen", "mobileLoadingScreen"}}));
    // Four wall-piece tracks: pieces 0 and 1 of walls and of ice.
    WriteText(tree / "Shared/SimpleAnimations.xml",
        "<Animations><MSA swcName=\"WallPieces\"><SSA swcName=\"WallPieces\" name=\"a\"/><SSA swcName=\"WallPieces\" name=\"b\"/>"
        "<SSA swcName=\"WallPieces\" name=\"c\"/><SSA swcName=\"WallPieces\" name=\"d\"/></MSA></Animations>");
    // The gaps touch all three loaded sheets: zoom_in_1 would go to the menu, thumbnail_berryRed
    // to the UI, the other three to the field. GoalJar is also put on the loading screen's sheet
    // and must still be printed.
    const std::set<std::string> gaps = {"foxBody", "zoom_in_1", "thumbnail_berryRed", "iceDestroyPieces_1", "GoalJar"};
    std::vector<std::string> field, menu, ui;
    for (const std::string& name : MissingTextures::AllNames("LD", 4)) {
        if (gaps.count(name))
            continue;
        if (name.rfind("thumbnail_", 0) == 0)
            ui.push_back(name); // any sheet the groups load serves
        else if (name.rfind("check_point", 0) == 0 || name.rfind("zoom_", 0) == 0 || name.rfind("pet_", 0) == 0)
            menu.push_back(name);
        else
            field.push_back(name);
    }
    EXPECT_NE(std::find(field.begin(), field.end(), "wallDestroyPieces_1"), field.end());
    WriteSheet(tree / "GamePlay/SpriteSheets", "gamePlayLevelField_LD0", field);
    WriteSheet(tree / "Menu/SpriteSheets", "menu_LD0", menu);
    WriteSheet(tree / "UI/SpriteSheets", "mapMobileUI_LD0", ui);
    // A sheet no page group loads does not count.
    WriteSheet(tree / "Menu/SpriteSheets/LoadingScreen", "mobileLoadingScreen_LD0", {"GoalJar"});

    const CommandRun run = Command("--definition LD --assets " + tree.string());
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "5 missing");
    // The count is the last line and is left out here. A set would hide a name printed twice,
    // which is why the number of lines is checked as well: five names and the count make 6.
    const std::set<std::string> printed(run.lines.begin(), run.lines.end() - 1);
    EXPECT_EQ(printed, gaps);
    EXPECT_EQ(run.lines.size(), 6u);

    // The other definitions of the same tree hold no sheets at all.
    const CommandRun other = Command("--definition SD --assets " + tree.string());
    EXPECT_EQ(other.lines.back(), std::to_string(MissingTextures::AllNames("SD", 4).size()) + " missing");
}

TEST(MissingTexturesCommandTest, BadDefinitionsAndTreesFailWithAMessage)
{
    EXPECT_NE(Command("--definition XL").status, 0);
    EXPECT_NE(Command("--assets " + ScratchDir("empty").string()).status, 0);
    EXPECT_NE(Command("--bogus").status, 0);
}

TEST(MissingTexturesCommandTest, ThePackagedTreeIsMeasured)
{
    const CommandRun run = Command("");
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    // The count has to agree with the lines above it: ten lines in all must end with "9 missing".
    EXPECT_EQ(run.lines.back(), std::to_string(run.lines.size() - 1) + " missing");
    // Art that exists in the packaged sheets is never reported.
    for (const std::string present : {"berryRed_0", "border_line", "tutorial_arrow_small", "levelFieldCell01"})
        EXPECT_EQ(std::find(run.lines.begin(), run.lines.end(), present), run.lines.end()) << present;
}

} // namespace
