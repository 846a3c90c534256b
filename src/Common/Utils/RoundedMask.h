#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/geom/Matrix.h"

namespace engine {
class Image;
class RenderTexture;
}

// Pictures drawn through a mask picture into a texture of its own: the pictures show where
// the mask is opaque, none of the mask's colour remains. It waits for a graphics context,
// for lost textures to come back, or retries after an error, and draws itself again after
// a lost context.
class RoundedMask : public engine::DisplayObjectContainer {
public:
    static constexpr const char* FOR_IMAGE_BLEND = "forImageBlend";
    static constexpr const char* FOR_ALL_BLEND = "forAllBlend";

    // A texture of the popup-assets group by name, placed by a transform.
    struct Picture {
        std::string textureName;
        engine::Matrix transform;
    };

    static std::shared_ptr<RoundedMask> Create(std::vector<Picture> picturesToMask, Picture maskPicture,
                                               double maskWidth, double maskHeight);
    ~RoundedMask() override;

    // The composition, once drawn.
    const std::shared_ptr<engine::Image>& ResultImage() const { return mResultImage; }
    const std::shared_ptr<engine::RenderTexture>& ResultTexture() const { return mResultTexture; }
    bool IsWaitingForTextures() const { return mTexturesListener != 0; }

    struct Key {};
    RoundedMask(Key, std::vector<Picture> picturesToMask, Picture maskPicture, double maskWidth, double maskHeight);

private:
    void Draw();
    void Restore();
    void QueueRestore();
    void StopWaiting();
    std::shared_ptr<engine::Image> PictureImage(const Picture& picture) const;

    std::vector<Picture> mPicturesToMask;
    Picture mMaskPicture;
    double mMaskWidth;
    double mMaskHeight;
    std::shared_ptr<engine::RenderTexture> mResultTexture;
    std::shared_ptr<engine::Image> mResultImage;
    engine::EventDispatcher::ListenerId mTexturesListener = 0;
};
