#pragma once

#include <memory>
#include <vector>

namespace engine {
class Image;
class Texture;
}

// Free piece images of the level preview, so moving from pin to pin reuses them. It never
// shrinks until deleted.
class LevelThumbnailImagesPool {
public:
    std::shared_ptr<engine::Image> NewImage(const std::shared_ptr<engine::Texture>& texture);
    void ReleaseImage(const std::shared_ptr<engine::Image>& image);
    void Delete();
    size_t FreeCount() const { return mFree.size(); }

private:
    std::vector<std::shared_ptr<engine::Image>> mFree;
};
