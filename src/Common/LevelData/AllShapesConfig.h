#pragma once

#include <array>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/LevelData/ShapeConfig.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"

// The built-in priorities of the shape kinds: any L, T or cross beats any line.
class AllShapesConfig : public IDeleteable {
public:
    AllShapesConfig();
    // The priorities are built in; the level file does not set them.
    void InitFromXML(const pugi::xml_node& level);
    // Fatal for a type outside the oriented shape types.
    ShapeConfig& GetShapeConfig(int shapeType);
    const ShapeConfig& GetShapeConfig(int shapeType) const;
    void Delete() override {}

private:
    std::array<ShapeConfig, ShapeType::LAST_SHAPE_TYPE + 1> mConfigs;
};
