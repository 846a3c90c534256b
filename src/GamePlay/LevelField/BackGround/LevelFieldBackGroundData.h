#pragma once

#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "Common/Interfaces/IDeleteable.h"

namespace engine {
class Texture;
}

// What the drawn board needs of a level file: its size, which cells are holes and which
// are grass, read from a copy of its own.
class LevelFieldBackGroundData : public IDeleteable {
public:
    LevelFieldBackGroundData(const pugi::xml_node& levelXml, int level);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    bool IsHole(int x, int y) const;
    bool IsGrass(int x, int y) const;

    double LevelCellSize = 40;
    std::shared_ptr<engine::Texture> LevelFieldCell01Texture;
    std::shared_ptr<engine::Texture> LevelFieldCell02Texture;
    std::shared_ptr<engine::Texture> LevelFieldGrassCellTexture;
    std::shared_ptr<engine::Texture> BorderLineTexture;
    std::shared_ptr<engine::Texture> BorderOuterCornerTexture;
    std::shared_ptr<engine::Texture> BorderInnerCornerTexture;

    void Delete() override;

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<bool> mHoles;
    std::vector<bool> mGrass;
};
