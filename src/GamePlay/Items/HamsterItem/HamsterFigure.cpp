#include "GamePlay/Items/HamsterItem/HamsterFigure.h"

#include <algorithm>
#include <string>

#include "Common/Items/Item.h"
#include "Common/Resources/GamePlayResourceGetters/GamePlayLevelField_ResourceGetters.h"
#include "Common/Resources/GamePlayResources.h"
#include "Common/Utils/ImageRoutines.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"

namespace {

std::shared_ptr<engine::Texture> TextureOf(int hamsterType, const char* name)
{
    const auto resources = ZestrelGame::GamePlayResourcesInstance();
    if (!resources)
        return nullptr;
    const auto& getters = *resources->GamePlayLevelField_ResourceGettersInstance();
    if (std::string(name) == HamsterFigure::BODY)
        return getters.GetHamsterBody_Texture(hamsterType);
    if (std::string(name) == HamsterFigure::BERRY)
        return getters.GetItemTexture(Item::GetBerryTypeByHamster(hamsterType), 0);
    return getters.Get(name);
}

}  // namespace

PartFigure::Placement HamsterFigure::Placement(bool applyAlpha)
{
    return {ANIMATION_SCALE, 121.8 * ANIMATION_SCALE / 2, 118.65 * ANIMATION_SCALE / 2, applyAlpha};
}

std::unique_ptr<PartFigure> HamsterFigure::Make(int hamsterType, const std::shared_ptr<engine::DisplayObjectContainer>& container,
                                                const char* group, const std::vector<Row>& rows, bool applyAlpha,
                                                std::vector<std::shared_ptr<engine::Image>>* images)
{
    std::vector<std::shared_ptr<engine::Image>> pieces;
    std::vector<double> factors;
    std::vector<std::pair<int, std::shared_ptr<engine::Image>>> byZ;
    for (const Row& row : rows) {
        auto image = ImageRoutines::NewDefaultImage(TextureOf(hamsterType, row.texture));
        if (std::string(row.texture) == BERRY)
            ImageRoutines::FlipImageHorzVert(*image);
        else if (row.mirrored)
            ImageRoutines::FlipImageHorz(*image);
        image->setTouchable(false);
        image->setVisible(false);
        pieces.push_back(image);
        factors.push_back(row.factor);
        byZ.emplace_back(row.z, image);
    }
    std::sort(byZ.begin(), byZ.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<engine::Image>> layers;
    for (auto& [z, image] : byZ)
        layers.push_back(image);
    if (images)
        *images = pieces;
    auto figure = std::make_unique<PartFigure>(container, group, std::move(pieces), std::move(layers), Placement(applyAlpha));
    figure->SetFactors(std::move(factors));
    return figure;
}
