/*
 * Shows a small framed preview of a level's starting board. The constructor builds the lasting
 * parts (frame, star strip, number, star pairs and an empty board), and ShowThumbnail refills the
 * board from the level file, places the container on its parent and tweens it in. HideThumbnail
 * tweens it out and empties the board when the tween ends. Both tweens run on the menu clock
 * against the same container, so a running one is stopped before the content changes. Piece images
 * go back to a pool between previews, and after Delete further show and hide calls return at once.
 */
#include "Menu/MapPage/LevelThumbnail/LevelThumbnail.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/Constants/ResourceVersion.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/Items/Item.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/LevelData.h"
#include "Common/LevelData/StartLevelData.h"
#include "Common/Resources/LevelThumbnailResources.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "GamePlay/LevelField/Background/LevelFieldBackGroundController.h"
#include "GamePlay/LevelField/Background/LevelFieldBackGroundData.h"
#include "Menu/MapPage/LevelThumbnail/LevelThumbnailImagesPool.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/Transitions.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/geom/Rectangle.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

#include <algorithm>
#include <string>

namespace {

// The frame's centre sits this far below the container's origin; the pivot in ShowThumbnail has to
// count it in.
constexpr double FRAME_DROP = 4;
constexpr double NUMBER_LEFT = 23;
constexpr double STAR_STEP = 15;
constexpr double STAR_SHIFT = -4;
constexpr double SHOW_TIME = 0.15;

std::shared_ptr<LevelThumbnailResources> Pictures()
{
    const auto menu = ZestrelGame::MenuResourcesInstance();
    return menu ? menu->LevelThumbnailResourcesInstance() : nullptr;
}

std::shared_ptr<engine::Texture> Picture(const std::string& name)
{
    const auto pictures = Pictures();
    return pictures ? pictures->GetTexture(name) : nullptr;
}

std::shared_ptr<engine::Image> Centred(const std::string& name)
{
    return ImageRoutines::NewDefaultImage(Picture(name), true);
}

} // namespace

double LevelThumbnail::CellSize()
{
    // Pixels divided by the scale factor give stage units: 40 pixels at a factor of 2 make a cell
    // of 20. Without parameters the WEB values stand in.
    const auto common = ZestrelGame::CommonParametersInstance();
    const auto& resources = common ? common->ResourcesParametersInstance() : nullptr;
    if (!resources)
        return 20.0 / ResourcesParameters::ScaleFactorOf(ResourceVersion::WEB);
    const double factor = resources->ResourceScaleFactor();
    return (resources->GetResourceVersion() == ResourceVersion::WEB ? 20.0 : 40.0) / factor;
}

LevelThumbnail::LevelThumbnail()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mBoard(std::make_shared<engine::DisplayObjectContainer>())
    , mPool(std::make_unique<LevelThumbnailImagesPool>())
{
    // The preview must not take the pointer from the pins it covers.
    mContainer->setTouchable(false);
    mBoard->setTouchable(false);
    mFrame = Centred("thumbnail_bk");
    mFrame->setY(static_cast<float>(FRAME_DROP));
    mContainer->addChild(mFrame);
    // The upper edge of the frame; the strip, the number and the stars are all lined up on it.
    const float top = static_cast<float>(FRAME_DROP) - mFrame->height() / 2;
    mStrip = Centred("thumbnail_stars_Bk");
    mStrip->setY(top);
    mContainer->addChild(mStrip);

    TextFieldRoutines::RegisterGameFonts();
    engine::TextFormat format;
    format.font = std::string(CommonConstants::ROBOTO_FONT_NAME);
    format.size = 20;
    format.color = 0xFFFFFF;
    mNumber = engine::TextField::create(24, 30, "", format);
    mNumber->setAutoScale(true);
    mNumber->setTouchable(false);
    // The field is 24 wide, so it runs from -35 to -11 and is centred on -NUMBER_LEFT. Half its
    // height of 30 is taken off below for the same reason.
    mNumber->setX(static_cast<float>(-NUMBER_LEFT - 12));
    mNumber->setY(top - 15);
    mContainer->addChild(mNumber);
    for (size_t i = 0; i < mEarned.size(); ++i) {
        // The three stars stand at x = -4, 11 and 26.
        const float x = static_cast<float>(STAR_STEP * static_cast<double>(i) + STAR_SHIFT);
        mMissing[i] = Centred("thumbnail_star_disabled");
        mEarned[i] = Centred("thumbnail_star_enabled");
        // The disabled star goes in first and stays visible; the enabled one lies over it and is
        // switched on or off for the level shown.
        for (const auto& star : {mMissing[i], mEarned[i]}) {
            star->setX(x);
            star->setY(top);
            mContainer->addChild(star);
        }
    }
    // Added last, so the board is drawn over the frame.
    mContainer->addChild(mBoard);
}

LevelThumbnail::~LevelThumbnail()
{
    // A hide still running would free a board that is gone.
    StopAnimation();
}

bool LevelThumbnail::StarEarned(int index) const
{
    return index >= 0 && index < static_cast<int>(mEarned.size()) && mEarned[static_cast<size_t>(index)]->visible();
}

void LevelThumbnail::StopAnimation()
{
    // A hide tween left running would empty the preview that the next show has just filled.
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->removeTweens(mContainer);
}

void LevelThumbnail::ShowThumbnail(int level, int stars, double x, double y,
    const std::shared_ptr<engine::DisplayObjectContainer>& parent, const LevelSource& source, std::optional<double> below)
{
    if (mDeleted || !parent)
        return;
    const pugi::xml_node file = source ? source(level) : pugi::xml_node();
    // The old preview goes even if the new level has no file; mShownLevel then keeps its earlier
    // value.
    StopAnimation();
    ClearCurrentThumbnail();
    // A level the player can reach may still have no file on this host: no preview then.
    if (!file)
        return;
    mShownLevel = level;
    // With 2 stars, i = 0 and 1 pass the test (1 <= 2, 2 <= 2) and i = 2 does not.
    for (size_t i = 0; i < mEarned.size(); ++i)
        mEarned[i]->setVisible(static_cast<int>(i) + 1 <= stars);
    mNumber->setText(std::to_string(level));

    // Read again for every preview, and before AddPieces, which multiplies cell coordinates by it.
    mCell = CellSize();
    mBackgroundData = std::make_shared<LevelFieldBackGroundData>(file, level);
    const auto pictures = Pictures();
    const auto cell = Picture("thumbnail_levelFieldCell01");
    mBackgroundData->LevelFieldCell01Texture(cell);
    mBackgroundData->LevelFieldCell02Texture(cell);
    mBackgroundData->LevelFieldGrassCellTexture(Picture("thumbnail_grassLevelFieldCell01"));
    mBackgroundData->BorderLineTexture(Picture("thumbnail_border_line"));
    mBackgroundData->BorderOuterCornerTexture(Picture("thumbnail_border_externCorner"));
    mBackgroundData->BorderInnerCornerTexture(Picture("thumbnail_border_internCorner"));
    mBackgroundData->LevelCellSize(mCell);
    // The data already has its textures and cell size when the controller is built on it.
    mBackground = std::make_shared<LevelFieldBackGroundController>(mBackgroundData, true);
    mBoard->addChild(mBackground->Container());
    // Comes after the background, so the pieces lie on top of the cells, and needs mBackgroundData
    // to be set.
    AddPieces(file);

    // Measured in the board's own space once all children are in. The middle becomes the pivot, so
    // a level of any shape is centred: bounds from 0 to 180 give a pivot of 90.
    engine::Rectangle bounds;
    mBoard->getBounds(mBoard.get(), bounds);
    mBoard->setPivotX(bounds.x + bounds.width / 2);
    mBoard->setPivotY(bounds.y + bounds.height / 2);
    mBoard->setX(0);
    mBoard->setY(0);

    // Must precede the fitting below, which needs the stage and measures in its coordinates.
    parent->addChild(mContainer);
    mContainer->setPivotX(0);
    // This pivot is the frame's lower edge, so the preview stands on y.
    mContainer->setPivotY(static_cast<float>(FRAME_DROP) + mFrame->height() / 2);
    mContainer->setX(static_cast<float>(x));
    mContainer->setY(static_cast<float>(y));
    // A hide may have left the scale at 0.5; the fitting has to measure the full size.
    mContainer->setScaleX(1);
    mContainer->setScaleY(1);
    // Without a stage or a value for below, neither the flip nor the sideways shift is made.
    if (const auto stage = mContainer->stage(); stage && below) {
        // The first pins lie at the map's top edge, where a preview above them is cut off.
        engine::Rectangle shown;
        mContainer->getBounds(stage.get(), shown);
        if (shown.y < 0) {
            // The pivot moves to the upper edge of the strip, so the preview now hangs down from
            // its y.
            mContainer->setPivotY(mStrip->y() - mStrip->height() / 2);
            mContainer->setY(static_cast<float>(*below));
        }
        // Likewise at the sides: slid in just far enough to be whole.
        const float scale = shown.width > 0 && mContainer->width() > 0 ? shown.width / mContainer->width() : 1;
        // The overshoot in stage units: negative at the left, positive at the right, 0 when the
        // preview fits. The left side is tested first.
        const float past = shown.x < 0 ? shown.x : std::max(0.0f, shown.x + shown.width - stage->stageWidth());
        // Stage units are turned into parent units. On a map at scale 0.5, an overshoot of -10
        // moves x by +20.
        if (past != 0 && scale > 0)
            mContainer->setX(mContainer->x() - past / scale);
    }
    // Shrunk only now, after measuring; the tween grows it back from here.
    mContainer->setScaleX(0.5f);
    mContainer->setScaleY(0.5f);
    mContainer->setAlpha(0);
    if (const auto clock = ZestrelGame::MenuJuggler()) {
        auto tween = clock->tween(mContainer, SHOW_TIME, engine::Transitions::EASE_OUT);
        tween->scaleTo(1);
        tween->fadeTo(1);
    } else {
        mContainer->setScaleX(1);
        mContainer->setScaleY(1);
        mContainer->setAlpha(1);
    }
}

void LevelThumbnail::AddPiece(const char* texture, double x, double y, bool centred)
{
    const auto picture = Picture(texture);
    if (!picture)
        return;
    auto image = mPool->NewImage(picture);
    image->setTouchable(false);
    // Both pivots are written every time, since a recycled image still has those of its last
    // piece.
    image->setPivotX(centred ? image->width() / 2 : 0);
    image->setPivotY(centred ? image->height() / 2 : 0);
    image->setX(static_cast<float>(x));
    image->setY(static_cast<float>(y));
    mBoard->addChild(image);
    mPieces.push_back(std::move(image));
}

void LevelThumbnail::AddPieces(const pugi::xml_node& /*level*/)
{
    // The board is read from the data built in ShowThumbnail. Cells go row by row, and a type that
    // matches no branch leaves its cell without a piece.
    const auto& data = *mBackgroundData->LevelDataInstance();
    const auto& start = *data.StartLevelDataInstance();
    const auto& probability = *data.ItemsProbabilityInstance();
    const auto gingers = data.AllGingersPropertiesInstance();
    const auto walls = data.AllWallsPropertiesInstance();
    for (int y = 0; y < data.LevelHeight(); ++y)
        for (int x = 0; x < data.LevelWidth(); ++x) {
            const int type = ItemsTypeConvertor::XMLTypeToNativeType(start.GetStartLevelDataCell(x, y), probability);
            const double left = x * mCell, top = y * mCell;
            const bool iced = Item::IsBerryWithIce(type);
            if (Item::IsBerryWithoutIce(type) || iced) {
                // Carries the offset over from the iced range to the plain one: FIRST_BERRY_ICE +
                // 2 becomes FIRST_BERRY + 2, so both share a berry picture.
                const int colour = iced ? type - Item::FIRST_BERRY_ICE + Item::FIRST_BERRY : type;
                AddPiece(LevelThumbnailResources::BerryTextureName(colour).c_str(), left, top, false);
                // Drawn over the berry but under the weeds. With cells of 20, column 3 starts at
                // 60 and the ginger is centred on 70.
                if (gingers && gingers->GetGingerPropertiesByLevelCoords(x, y))
                    AddPiece("thumbnail_gingerItem", left + mCell / 2, top + mCell / 2, true);
                if (iced)
                    AddPiece("thumbnail_weeds01", left, top, false);
            } else if (Item::IsHoneycomb(type)) {
                AddPiece("thumbnail_honeycomb", left, top, false);
            } else if (Item::IsBeehive(type)) {
                AddPiece("thumbnail_beehive", left, top, false);
            } else if (Item::IsFox(type)) {
                AddPiece("thumbnail_foxWhenRotating", left, top, false);
            } else if (Item::IsMole(type)) {
                AddPiece("thumbnail_moleWhenGrabbing", left, top, false);
            } else if (Item::IsThorn(type)) {
                AddPiece("thumbnail_thorn01", left, top, false);
            } else if (Item::IsWall(type)) {
                const auto wall = walls ? walls->GetWallPropertiesByLevelCoords(x, y) : nullptr;
                // A wall without properties counts as one layer, and odd values are held within 1
                // to MAX_LAYERS.
                const int layers = std::clamp(wall ? wall->Layers() : 1, 1, WallProperties::MAX_LAYERS);
                AddPiece(LevelThumbnailResources::WallTextureName(layers).c_str(), left, top, false);
            }
        }
}

void LevelThumbnail::HideThumbnail()
{
    if (mDeleted)
        return;
    StopAnimation();
    const auto clock = ZestrelGame::MenuJuggler();
    // With nothing to fade or no clock to do it, the preview is emptied at once.
    if (!clock || !mContainer->parent()) {
        ClearCurrentThumbnail();
        return;
    }
    auto tween = clock->tween(mContainer, SHOW_TIME, engine::Transitions::EASE_OUT);
    tween->scaleTo(0.5);
    tween->fadeTo(0);
    // Captures a raw this, which is why the destructor and Delete stop the tween first.
    tween->setOnComplete([this] { ClearCurrentThumbnail(); });
}

void LevelThumbnail::ClearCurrentThumbnail()
{
    // The controller goes before the data it was built on. Calling this on an empty preview
    // changes nothing.
    if (mBackground) {
        mBackground->Delete();
        mBackground.reset();
    }
    if (mBackgroundData) {
        mBackgroundData->Delete();
        mBackgroundData.reset();
    }
    for (const auto& image : mPieces)
        mPool->ReleaseImage(image);
    mPieces.clear();
    mBoard->removeChildren();
    mContainer->removeFromParent();
}

void LevelThumbnail::OnNormalizeCoords()
{
    // No background means that no preview is up, so there is nothing to line up.
    if (!mBackground)
        return;
    CoordinatesNormalization::NormalizeCoords(mContainer);
    mBackground->OnNormalizeCoords();
}

void LevelThumbnail::Delete()
{
    if (mDeleted)
        return;
    StopAnimation();
    // Must run before the pool is emptied, because it hands the piece images back to it.
    ClearCurrentThumbnail();
    mDeleted = true;
    mPool->Delete();
    mContainer->removeChildren();
    mFrame.reset();
    mStrip.reset();
    mNumber.reset();
    mEarned = {};
    mMissing = {};
}
