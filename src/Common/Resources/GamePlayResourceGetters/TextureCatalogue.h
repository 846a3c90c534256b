#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}
class Resources;

// Turns a visual role into a texture name and looks the name up in the main asset manager
// (nothing when no loaded sheet holds it). Every catalogue also lists each name it can
// ask for, so that the art can be checked against it.
class TextureCatalogue {
public:
    explicit TextureCatalogue(std::shared_ptr<Resources> resources) : mResources(std::move(resources)) {}
    virtual ~TextureCatalogue() = default;

    std::shared_ptr<engine::Texture> Get(const std::string& name) const;
    virtual std::vector<std::string> AllTextureNames() const = 0;

protected:
    // Appends prefix + n for n from first to last.
    static void AddFrames(std::vector<std::string>& names, const std::string& prefix, int first, int last);

private:
    std::shared_ptr<Resources> mResources;
};

// Declares a getter per (method, texture name) pair of a list, and the list of the names.
#define ZESTREL_TEXTURE_GETTER(method, textureName) \
    std::shared_ptr<engine::Texture> method() const { return Get(textureName); }
#define ZESTREL_TEXTURE_NAME(method, textureName) textureName,
