/*
 * Lays out a string as a row of digit images, one slot per character. The setters only record the
 * new value and set mNeedsSync; the next render calls Sync, which moves images between the shown
 * and spare lists. Until then DigitImages still holds the previous layout, while width and height
 * already answer for the new values.
 */
#include "Common/Utils/RasterDigitText.h"

#include <stdexcept>

#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

RasterDigitText::RasterDigitText(const std::vector<std::shared_ptr<engine::Texture>>& digits)
{
    // Scores and counters stay within this many digits: their lists then never grow mid-play.
    mDigitImages.reserve(DIGITS_ROOM);
    mSpareImages.reserve(DIGITS_ROOM);
    reserveChildren(static_cast<int>(DIGITS_ROOM));
    // Has to come before the loop below, which takes its texture from mDigitTextures.
    SetNewDigits(digits);
    // Images for the usual lengths are made now, so a score that gains a digit in play
    // allocates nothing.
    for (size_t i = 0; i < PREPARED_DIGITS; ++i)
        mSpareImages.push_back(engine::Image::create(mDigitTextures[0]));
}

void RasterDigitText::SetNewDigits(const std::vector<std::shared_ptr<engine::Texture>>& digits)
{
    if (digits.size() != 10) {
        UtilFunctions::FatalError("Incorrect number of digits");
    }
    // Digit 0 sets the spacing and height for all ten, so pictures of other widths still sit on
    // the same grid.
    mDigitWidth = digits[0]->frameWidth();
    mDigitHeight = digits[0]->frameHeight();
    mDigitTextures = digits;
    mNeedsSync = true;
}

void RasterDigitText::setText(const std::string& text)
{
    if (text == mText) {
        return;
    }
    mText = text;
    mNeedsSync = true;
}

void RasterDigitText::kerning(double value)
{
    mKerning = value;
    mNeedsSync = true;
}

float RasterDigitText::width() const
{
    // Counts every character, gaps included: three characters at digit width 12 and kerning 2 give
    // 30.
    return static_cast<float>(static_cast<double>(mText.size()) * (mDigitWidth - mKerning));
}

void RasterDigitText::setWidth(float)
{
    throw std::logic_error("RasterDigitText - the width follows from the text");
}

float RasterDigitText::height() const
{
    return static_cast<float>(mDigitHeight);
}

void RasterDigitText::setHeight(float)
{
    throw std::logic_error("RasterDigitText - the height follows from the text");
}

void RasterDigitText::Sync()
{
    // Every shown image goes back to the spares first, so the loop below can refill the row from
    // them.
    for (const auto& image : mDigitImages) {
        removeChild(image);
        mSpareImages.push_back(image);
    }
    mDigitImages.clear();
    for (size_t i = 0; i < mText.size(); ++i) {
        const int digit = mText[i] - '0';
        // Only digits are drawn; anything else leaves a gap.
        if (digit < 0 || digit > 9) {
            continue;
        }
        const auto& texture = mDigitTextures[static_cast<size_t>(digit)];
        std::shared_ptr<engine::Image> image;
        if (!mSpareImages.empty()) {
            image = mSpareImages.back();
            mSpareImages.pop_back();
            image->setTexture(texture);
            // A reused image may still have the size of another digit's texture.
            image->readjustSize();
        } else {
            image = engine::Image::create(texture);
        }
        // The slot follows the character's index, not the number of images: in "1-2" with a step
        // of 10, the 2 sits at 20.
        image->setX(static_cast<float>(static_cast<double>(i) * (mDigitWidth - mKerning)));
        image->setY(0);
        addChild(image);
        mDigitImages.push_back(image);
    }
    // A one-time request, served after the layout so that it also reaches the images just placed.
    if (mNormalizeOnNextSync) {
        OnNormalizeCoords();
        mNormalizeOnNextSync = false;
    }
    mNeedsSync = false;
}

void RasterDigitText::OnNormalizeCoords()
{
    CoordinatesNormalization::NormalizeCoords(this);
    for (const auto& image : mDigitImages) {
        CoordinatesNormalization::NormalizeCoords(image);
    }
}

void RasterDigitText::render(engine::Renderer& renderer, float parentAlpha)
{
    if (mNeedsSync) {
        Sync();
    }
    engine::DisplayObjectContainer::render(renderer, parentAlpha);
}
