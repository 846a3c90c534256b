/*
 * Checks how a board's rows become background layers: tiles, grass and the border pieces that
 * trace the outline. Build turns rows of characters into level XML, loads the background data from
 * it and returns a controller whose layers the tests inspect. Each kind of piece has a texture of
 * its own, so ImagesOf can pick the pieces out of a layer by comparing textures. The item table
 * has to be read before a board is built, which SetUp does. One last test draws a board and reads
 * pixels back.
 */
#include <gtest/gtest.h>

#include "GamePlay/LevelField/Background/LevelFieldBackGroundController.h"
#include "GamePlay/LevelField/Background/LevelFieldBackGroundData.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"
#include "support/OffscreenStage.h"
#include "support/ResourceScale.h"
#include "Common/Constants/ResourceVersion.h"
#include "unit/Common/FatalText.h"

#include "Common/Items/ItemsTypeConvertor.h"

#include <pugixml.hpp>

#include <cmath>
#include <numbers>


namespace {

constexpr double CELL = 40;

// The sizes enter the expected numbers: the line is 6 thick, so its centre lies 3 outside a cell,
// and the inner corner is 8 wide, so its centre lies 4 from the notch.
struct Textures {
    std::shared_ptr<engine::Texture> cell = engine::Texture::fromColor(40, 40, 0xFF7A5230);
    std::shared_ptr<engine::Texture> grass = engine::Texture::fromColor(40, 40, 0xFF6CC23A);
    std::shared_ptr<engine::Texture> line = engine::Texture::fromColor(40, 6, 0xFFB9763A);
    std::shared_ptr<engine::Texture> outer = engine::Texture::fromColor(6, 6, 0xFFFFC21A);
    std::shared_ptr<engine::Texture> inner = engine::Texture::fromColor(8, 8, 0xFF2F7BEA);
};

// Rows of 'R' (a board cell) and '_' (a gap); a grass grid may be given row for row.
std::shared_ptr<LevelFieldBackGroundController> Build(const Textures& t, const std::vector<std::string>& rows,
                                                      const std::vector<std::string>& grass = {})
{
    // Ids of the shipped item table: 1 a red berry, 20 a gap.
    std::string extra = "<startLevelData>";
    // The row "R_" becomes "1,20," followed by a line break.
    for (const auto& row : rows) {
        for (char c : row) extra += c == '_' ? "20," : "1,";
        extra += "\n";
    }
    extra += "</startLevelData><redBerry_Probability>1</redBerry_Probability>";
    if (!grass.empty()) {
        extra += "<grass>";
        for (const auto& row : grass) {
            // Grass digits are copied as they stand, each followed by a comma.
            for (char c : row) extra += std::string(1, c) + ",";
            extra += "\n";
        }
        extra += "</grass>";
    }
    // The width is taken from the first row, so all rows must have the same length.
    const std::string xml = "<Level><width>" + std::to_string(rows.front().size()) + "</width><height>" +
                            std::to_string(rows.size()) + "</height><moves>20</moves><oneStarScore>100</oneStarScore>" +
                            "<Goal><CollectGingers><count value=\"1\"/></CollectGingers></Goal>" + extra + "</Level>";
    pugi::xml_document document;
    // EXPECT and not ASSERT, because an ASSERT returns without a value and this function must
    // return a controller.
    EXPECT_TRUE(document.load_string(xml.c_str()));
    auto data = std::make_shared<LevelFieldBackGroundData>(document.child("Level"), 1);
    data->LevelFieldCell01Texture(t.cell);
    data->LevelFieldCell02Texture(t.cell);
    data->LevelFieldGrassCellTexture(t.grass);
    data->BorderLineTexture(t.line);
    data->BorderOuterCornerTexture(t.outer);
    data->BorderInnerCornerTexture(t.inner);
    data->LevelCellSize(CELL);
    return std::make_shared<LevelFieldBackGroundController>(data, true);
}

// Keeps the order of the layer's children, which the tests rely on when they compare pieces by
// index.
std::vector<std::shared_ptr<engine::Image>> ImagesOf(const engine::DisplayObjectContainer& layer,
                                                     const std::shared_ptr<engine::Texture>& texture)
{
    std::vector<std::shared_ptr<engine::Image>> found;
    for (const auto& child : layer.children()) {
        auto image = std::dynamic_pointer_cast<engine::Image>(child);
        if (image && image->texture() == texture) found.push_back(image);
    }
    return found;
}

// Rounded to whole degrees, so that float radians can be compared exactly.
double Degrees(const engine::Image& image) { return std::round(image.rotation() * 180.0 / std::numbers::pi); }

// The numbers are the expected counts: cell tiles, straight border pieces, inner corners and outer
// corners.
struct Outline {
    const char* name;
    std::vector<std::string> rows;
    int tiles, segments, inner, outer;
};

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pugi::xml_document table;
        ASSERT_TRUE(table.load_file(ZESTREL_SOURCE_DIR "/assets/data/ItemsType.xml"));
        ItemsTypeConvertor::ReadXMLItemsType(table);
    }
    // The platform flag is global, and a test here switches it, so it is set back to mobile after
    // each one.
    void TearDown() override { ZestrelGame::SetIsMobile(true); }
    zestrel::test::ResourceScale scale{ResourceVersion::LOW};
    zestrel::test::OffscreenStage screen{64, 64};
    Textures t;
};

} // namespace

TEST_F(BackgroundTest, PiecesFollowTheOutline)
{
    // Segments count the cell sides that face a gap or the board's edge: a full 3x2 has 3 + 3 + 2
    // + 2 = 10, and the ring has 12 outside and 4 around its gap. Where two cells touch only
    // diagonally, their 8 corners become 6 outer and 2 inner ones.
    const std::vector<Outline> cases = {
        {"full 3x2", {"RRR", "RRR"}, 6, 10, 0, 4},
        {"1x1", {"R"}, 1, 4, 0, 4},
        {"gap in the middle", {"RRR", "R_R", "RRR"}, 8, 16, 4, 4},
        {"diagonal pair", {"R_", "_R"}, 2, 8, 2, 6},
        {"L of three", {"R_", "RR"}, 3, 8, 1, 5},
    };
    for (const auto& c : cases) {
        auto background = Build(t, c.rows);
        EXPECT_EQ(background->CellLayer()->numChildren(), c.tiles) << c.name;
        EXPECT_EQ(ImagesOf(*background->BorderLayer(), t.line).size(), static_cast<size_t>(c.segments)) << c.name;
        EXPECT_EQ(ImagesOf(*background->BorderLayer(), t.inner).size(), static_cast<size_t>(c.inner)) << c.name;
        EXPECT_EQ(ImagesOf(*background->BorderLayer(), t.outer).size(), static_cast<size_t>(c.outer)) << c.name;
        // Tiles and border do not change once built and are frozen; the grass stays unfrozen
        // because its tiles are hidden and shown during play.
        EXPECT_TRUE(background->CellLayer()->frozen() && background->BorderLayer()->frozen()) << c.name;
        EXPECT_FALSE(background->GrassLayer()->frozen()) << c.name;
        background->Delete();
    }
}

TEST_F(BackgroundTest, SingleCellPlacesEverySidesPieceOutsideTheCell)
{
    auto background = Build(t, {"R"});
    const auto& root = *background->Container();
    ASSERT_EQ(root.numChildren(), 3);
    EXPECT_EQ(root.getChildAt(0), background->BorderLayer());  // the tiles hide the pieces' inner half
    EXPECT_EQ(root.getChildAt(1), background->CellLayer());

    auto tile = std::dynamic_pointer_cast<engine::Image>(background->CellLayer()->getChildAt(0));
    // The tile is 41 wide and starts half a unit early, so neighbours set 40 apart overlap by one
    // unit and leave no seam.
    EXPECT_FLOAT_EQ(tile->x(), -0.5f);
    EXPECT_FLOAT_EQ(tile->width(), 41.f);
    EXPECT_FALSE(tile->smoothing());

    // Order of the scan: left of (0,0), top of (0,0), right of (0,0), bottom of (0,0).
    const auto lines = ImagesOf(*background->BorderLayer(), t.line);
    ASSERT_EQ(lines.size(), 4u);
    // Each piece is centred half its thickness outside the cell and pulled back by 0.5. For the
    // left side that is -3 + 0.5 = -2.5; at a thickness of 7 it reaches from -6 to 1, so its inner
    // edge runs under the tile.
    const struct { float x, y; double degrees; } expected[] = {
        {-3 + 0.5f, 20, -90}, {20, -3 + 0.5f, 0}, {43 - 0.5f, 20, 90}, {20, 43 - 0.5f, 180}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(lines[i]->x(), expected[i].x) << i;
        EXPECT_FLOAT_EQ(lines[i]->y(), expected[i].y) << i;
        EXPECT_EQ(Degrees(*lines[i]), expected[i].degrees) << i;
        EXPECT_FLOAT_EQ(lines[i]->scaleX(), 41.f / 40.f);
        EXPECT_FLOAT_EQ(lines[i]->scaleY(), 7.f / 6.f);
    }
    // Outer corners sit on the cell's corners, each turned to its own quadrant.
    std::vector<std::tuple<float, float, double>> corners;
    for (const auto& corner : ImagesOf(*background->BorderLayer(), t.outer))
        corners.emplace_back(corner->x(), corner->y(), Degrees(*corner));
    // The corners come in scan order too: left top, left bottom, right top, right bottom.
    EXPECT_EQ(corners, (std::vector<std::tuple<float, float, double>>{{0, 0, -90}, {0, 40, 180}, {40, 0, 0}, {40, 40, 90}}));
    background->Delete();
}

TEST_F(BackgroundTest, InnerCornersAreNudgedOnMobileOnly)
{
    for (bool mobile : {true, false}) {
        // Set before Build, as the pieces are placed while the controller is being built.
        ZestrelGame::SetIsMobile(mobile);
        auto background = Build(t, {"R_", "RR"});
        const auto inner = ImagesOf(*background->BorderLayer(), t.inner);
        ASSERT_EQ(inner.size(), 1u);
        const float n = mobile ? 0.5f : 0.f;
        // The notch is at (40, 40) and the piece is centred 4 into the gap at its upper right:
        // (44, 36) without the nudge, (43.5, 36.5) with it.
        EXPECT_FLOAT_EQ(inner[0]->x(), 40 + 4 - n) << mobile;
        EXPECT_FLOAT_EQ(inner[0]->y(), 40 - 4 + n) << mobile;
        EXPECT_EQ(Degrees(*inner[0]), 0) << mobile;
        background->Delete();
    }
}

TEST_F(BackgroundTest, GrassTilesHideAndShowAndGapsHaveNone)
{
    auto background = Build(t, {"RR_", "RRR"}, {"101", "010"});
    const auto& grass = *background->GrassLayer();
    // The grid asks for grass at (0,0), (2,0) and (1,1); (2,0) is a gap on the board, which leaves
    // two tiles.
    ASSERT_EQ(grass.numChildren(), 2);  // the gap's grass is dropped
    const auto first = grass.getChildAt(0);
    EXPECT_FLOAT_EQ(first->x(), 20.f);
    EXPECT_FLOAT_EQ(first->y(), 20.f);

    background->HideGrass(0, 0);
    EXPECT_FALSE(first->visible());
    background->ShowGrass(0, 0);
    EXPECT_TRUE(first->visible());
    EXPECT_EQ(grass.getChildAt(1), first);  // shown again on top

    // (2, 0) lies on the board but has no grass tile, and that is as fatal as coordinates off the
    // board.
    EXPECT_EQ(unittest::FatalText([&] { background->HideGrass(2, 0); }),
              "[Error] LevelFieldBackGroundController::HideGrass - wrong coordinates: 2, 0;l=0");
    EXPECT_EQ(unittest::FatalText([&] { background->ShowGrass(5, -1); }),
              "[Error] LevelFieldBackGroundController::ShowGrass - wrong coordinates: 5, -1;l=0");
    background->Delete();
}

TEST_F(BackgroundTest, DrawsOutlineAroundTheTiles)
{
    auto background = Build(t, {"R"});
    // The shift leaves room for the border: the cell now covers 12 to 52 on both axes, and the
    // border starts at about 6.
    background->Container()->setX(12);
    background->Container()->setY(12);
    background->AddToParent(screen.stage());
    screen.renderFrame();
    screen.savePng("board_background_1x1");
    EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(32, 32), 0xFF7A5230, 4));  // tile
    // Stage y 10 is -2 in the board's own units: above the tile, which starts at -0.5, and inside
    // the line, which covers -6 to 1.
    EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(32, 10), 0xFFB9763A, 4));  // top border line
    EXPECT_TRUE(zestrel::test::colorNear(screen.pixel(2, 2), 0xFF000000, 4));    // outside
    background->Delete();
}
