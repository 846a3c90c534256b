/*
 * Recycles images: a released one is detached and kept, and a request takes the last one freed or
 * creates one if none is left.
 */
#include "Menu/MapPage/LevelThumbnail/LevelThumbnailImagesPool.h"

#include "engine/display/Image.h"

std::shared_ptr<engine::Image> LevelThumbnailImagesPool::NewImage(const std::shared_ptr<engine::Texture>& texture)
{
    if (mFree.empty())
        return engine::Image::create(texture);
    auto image = std::move(mFree.back());
    mFree.pop_back();
    image->setTexture(texture);
    // Without this the image would keep the size of its previous texture.
    image->readjustSize();
    return image;
}

void LevelThumbnailImagesPool::ReleaseImage(const std::shared_ptr<engine::Image>& image)
{
    if (!image)
        return;
    image->removeFromParent();
    mFree.push_back(image);
}

void LevelThumbnailImagesPool::Delete()
{
    mFree.clear();
}
