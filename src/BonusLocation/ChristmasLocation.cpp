/*
 * Shows a square picture with level markers on it and keeps both fitted to the stage. Create
 * builds the location, and Init then fits it, rebuilds the markers and refreshes the avatars. The
 * user's score list decides each marker's state: its size is the number of the current level,
 * lower ones are passed and higher ones closed. Picture and markers share the main container, so
 * one scale moves them together.
 */
#include "BonusLocation/ChristmasLocation.h"

#include "BonusLocation/CheckPoint.h"
#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/Resources/MenuResources.h"
#include "Menu/MenuPopups.h"
#include "Model/SubLocationDates.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

#include <algorithm>

namespace {
// Levels count from 1 and the list from 0. A missing user, missing scores or a level outside the
// list gives 0 stars.
int BonusStars(int level)
{
    const auto& model = SubLocationDates::getInstance();
    if (!model->user || !model->user->HasScores() || level < 1 || level > static_cast<int>(model->user->scores().size()))
        return 0;
    return model->user->scores()[static_cast<size_t>(level - 1)].earned;
}
} // namespace

int ChristmasLocation::ScoresCount()
{
    const auto& model = SubLocationDates::getInstance();
    // Without a user or scores the answer is 1, which makes the first level current.
    return model->user && model->user->HasScores() ? static_cast<int>(model->user->scores().size()) : 1;
}

void ChristmasLocation::SetScoresForTests(std::vector<int> stars)
{
    auto user = std::make_shared<User>();
    std::vector<LevelConf> list;
    for (const int earned : stars)
        list.push_back({1000.0 * earned, earned});
    // The extra empty entry stands for the level still to play: stars {3, 2} make three entries,
    // so levels 1 and 2 are passed and 3 is current.
    list.push_back({0, 0});
    user->SetScores(std::move(list));
    SubLocationDates::getInstance()->user = user;
}

std::shared_ptr<ChristmasLocation> ChristmasLocation::Create()
{
    auto location = std::make_shared<ChristmasLocation>();
    location->Build();
    return location;
}

ChristmasLocation::ChristmasLocation()
{
    sub_location_index = MenuConstants::SUB_LOCATION_CHRISTMAS_ADVENTURE;
    const auto resources = ZestrelGame::MenuResourcesInstance();
    if (resources)
        resources->LoadBonusPicture();
    if (const auto texture = resources ? resources->GetTextureByName("ca_map_bg") : nullptr) {
        auto background = engine::Image::create(texture);
        // A picture, not a sheet texture: its pixel size depends on how it was drawn.
        background->setWidth(PICTURE_SIZE);
        background->setHeight(PICTURE_SIZE);
        mMain->addChildAt(background, 0);
    }
    Fit();
}

void ChristmasLocation::Fit()
{
    const auto w = static_cast<float>(std::max(1, VisibleStage::Width()));
    const auto h = static_cast<float>(std::max(1, VisibleStage::Height()));
    // The larger of the two scales meets both needs. On a 1120 by 560 stage they are 1 and 0.93,
    // so the scale is 1 and the picture starts at -40, -320. The second one wins once the long
    // side is more than about 2.14 times the short one.
    const float scale = std::max(std::min(w, h) / SAFE_SIZE, std::max(w, h) / PICTURE_SIZE);
    mMain->setScale(scale);
    mMain->setX((w - PICTURE_SIZE * scale) / 2);
    mMain->setY((h - PICTURE_SIZE * scale) / 2);
    black_out->setWidth(w);
    black_out->setHeight(h);
}

void ChristmasLocation::Init()
{
    Fit();
    updateCheckPoints();
    updateAvatars();
}

void ChristmasLocation::updateCheckPoints()
{
    const auto resources = ZestrelGame::MenuResourcesInstance();
    const auto file = resources ? resources->GetXmlByName("LevelPinsPositions_b" + std::to_string(sub_location_index)) : nullptr;
    std::vector<std::pair<float, float>> places;
    if (file)
        for (const auto& pin : file->document_element().children("Pin"))
            places.emplace_back(pin.attribute("x").as_float(), pin.attribute("y").as_float());
    // Old markers may still be on the root clock and in the container, so each is taken down
    // before the list lets go of it.
    for (const auto& point : mCheckPoints)
        point->Delete();
    mCheckPoints.clear();
    const int S = ScoresCount();
    // Markers stop at the shorter of LEVELS and the pins read, so without the positions file there
    // are none. Pin order in the file gives the level number.
    for (int n = 1; n <= LEVELS && n <= static_cast<int>(places.size()); ++n) {
        auto point = std::make_shared<CheckPoint>();
        point->LevelNumber = n;
        point->State = n < S ? MenuConstants::LEVEL_PASSED_STATE
                             : n == S ? MenuConstants::LEVEL_CURRENT_STATE : MenuConstants::LEVEL_CLOSED_STATE;
        point->StarsCount = n < S ? BonusStars(n) : 0;
        point->setX(places[static_cast<size_t>(n - 1)].first);
        point->setY(places[static_cast<size_t>(n - 1)].second);
        point->Init();
        point->OnClick = [](int level) { MenuPopups::Queue(PopupId::LEVEL_ENTER_POPUP, {{"level_number", level}}); };
        mMain->addChild(point);
        mCheckPoints.push_back(point);
    }
}

void ChristmasLocation::Delete()
{
    // Markers go first because removing them from the container alone would not take them off the
    // root clock.
    for (const auto& point : mCheckPoints)
        point->Delete();
    mCheckPoints.clear();
    LocationBase::Delete();
    removeFromParent();
}
