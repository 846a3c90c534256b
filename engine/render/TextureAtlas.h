#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace engine {

// Named regions of one texture, read from the atlas XML:
//   <TextureAtlas imagePath="sheet.png">
//     <SubTexture name="gem" x="0" y="0" width="30" height="28"
//                 frameX="-1" frameY="-2" frameWidth="32" frameHeight="32"/>
// Coordinates are pixels of the atlas picture; the frame attributes (all four or none)
// describe a trimmed entry.
class TextureAtlas {
public:
    // Throws std::runtime_error naming the problem for XML that is not such a description.
    TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml);
    // The same from a description parsed already.
    TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_document& xml);
    // An atlas without entries yet, filled through addRegion (e.g. over a render texture).
    explicit TextureAtlas(std::shared_ptr<Texture> texture);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Null when there is no such name.
    std::shared_ptr<Texture> texture(const std::string& name) const;
    // Entries whose names start with the prefix, sorted by name.
    std::vector<std::shared_ptr<Texture>> textures(const std::string& prefix = "") const;
    std::vector<std::string> names(const std::string& prefix = "") const;

    // Adds or replaces a region given in points.
    void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = std::nullopt);
    void removeRegion(const std::string& name);

private:
    void read(const pugi::xml_document& xml);

    std::shared_ptr<Texture> texture_;
    std::map<std::string, std::shared_ptr<Texture>> entries_;
};

} // namespace engine
