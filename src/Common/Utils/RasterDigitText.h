#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/Interfaces/IPlacementUpdater.h"
#include "engine/display/DisplayObjectContainer.h"

namespace engine {
class Image;
class Texture;
}

// A whole number drawn from ten digit pictures, spaced by the width of digit 0 less the
// kerning. Re-lays itself out only when drawn after a change, reusing its images.
class RasterDigitText : public engine::DisplayObjectContainer, public IPlacementUpdater {
public:
    explicit RasterDigitText(const std::vector<std::shared_ptr<engine::Texture>>& digits);

    // Exactly ten textures, digit d at index d; any other count is fatal.
    void SetNewDigits(const std::vector<std::shared_ptr<engine::Texture>>& digits);

    const std::string& text() const { return mText; }
    void setText(const std::string& text);
    double kerning() const { return mKerning; }
    void kerning(double value);
    bool NormalizeOnNextSync() const { return mNormalizeOnNextSync; }
    void NormalizeOnNextSync(bool value) { mNormalizeOnNextSync = value; }

    // The size follows from the text alone; setting it raises std::logic_error.
    float width() const override;
    void setWidth(float value) override;
    float height() const override;
    void setHeight(float value) override;

    void OnResize() override {}
    void OnNormalizeCoords() override;
    void render(engine::Renderer& renderer, float parentAlpha) override;

    int SpareImageCount() const { return static_cast<int>(mSpareImages.size()); }
    const std::vector<std::shared_ptr<engine::Image>>& DigitImages() const { return mDigitImages; }

private:
    static constexpr size_t DIGITS_ROOM = 10;
    static constexpr size_t PREPARED_DIGITS = 6;
    void Sync();

    std::vector<std::shared_ptr<engine::Texture>> mDigitTextures;
    std::string mText;
    double mDigitWidth = 0;
    double mDigitHeight = 0;
    double mKerning = 0;
    bool mNormalizeOnNextSync = false;
    bool mNeedsSync = true;
    std::vector<std::shared_ptr<engine::Image>> mDigitImages;
    std::vector<std::shared_ptr<engine::Image>> mSpareImages;
};
