/*
 * Holds what a board background reads while it is built: a level model parsed by the constructor,
 * six textures and a cell size. The textures start null and the cell size zero, so they have to be
 * set before the object goes to the controller, whose constructor builds from them at once.
 */
#pragma once

#include "Common/Interfaces/IDeleteable.h"

#include <memory>

namespace pugi {
class xml_node;
}
namespace engine {
class Texture;
}
namespace Common::LevelData {
class LevelData;
}

// What a board background is drawn from: its own reading of a level file, the cell size
// and the five pictures. The pictures belong to the caller's resource group.
class LevelFieldBackGroundData : public IDeleteable {
public:
    LevelFieldBackGroundData(const pugi::xml_node& level, int levelNumber);

    using TexturePtr = std::shared_ptr<engine::Texture>;
    // Getter and setter share one name: the call without an argument reads, the call with one
    // stores the pointer. The other pairs work alike.
    const TexturePtr& LevelFieldCell01Texture() const { return mCell01; }
    void LevelFieldCell01Texture(TexturePtr texture) { mCell01 = std::move(texture); }
    const TexturePtr& LevelFieldCell02Texture() const { return mCell02; }
    void LevelFieldCell02Texture(TexturePtr texture) { mCell02 = std::move(texture); }
    const TexturePtr& LevelFieldGrassCellTexture() const { return mGrass; }
    void LevelFieldGrassCellTexture(TexturePtr texture) { mGrass = std::move(texture); }
    const TexturePtr& BorderLineTexture() const { return mLine; }
    void BorderLineTexture(TexturePtr texture) { mLine = std::move(texture); }
    const TexturePtr& BorderOuterCornerTexture() const { return mOuter; }
    void BorderOuterCornerTexture(TexturePtr texture) { mOuter = std::move(texture); }
    const TexturePtr& BorderInnerCornerTexture() const { return mInner; }
    void BorderInnerCornerTexture(TexturePtr texture) { mInner = std::move(texture); }
    double LevelCellSize() const { return mCellSize; }
    void LevelCellSize(double size) { mCellSize = size; }
    // Null after Delete.
    const std::shared_ptr<Common::LevelData::LevelData>& LevelDataInstance() const { return mLevelData; }

    void Delete() override;

private:
    std::shared_ptr<Common::LevelData::LevelData> mLevelData;
    TexturePtr mCell01, mCell02, mGrass, mLine, mOuter, mInner;
    // Must be set before use: at 0 the controller would put each cell tile at (-0.5, -0.5).
    double mCellSize = 0;
};
