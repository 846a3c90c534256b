/*
 * Holds the label settings of TiledButton3, which are read at different times. Text, box, font and
 * colour are used once, at creation, while the offsets are read again at each resize and the
 * filters at each state switch. MaxScale and the filters have no constructor argument, so they are
 * set through their setters before the button is created.
 */
#pragma once

#include <string>

#include "engine/text/TextFilter.h"

// The label of a three-tile button. MaxScale draws the glyphs at that many times the
// shown resolution; the label covers Width x Height of the button either way.
class TiledButton3TextParams {
public:
    explicit TiledButton3TextParams(std::string text, int color = 0, double width = 64, double height = 16,
                                    std::string fontName = "Impact", int fontSize = 12, double offsetX = 0,
                                    double offsetY = 0)
        : mText(std::move(text)), mWidth(width), mHeight(height), mOffsetX(offsetX), mOffsetY(offsetY),
          mFontName(std::move(fontName)), mFontSize(fontSize), mColor(color)
    {
    }

    // Later texts go through TiledButton3::SetText, which does not write back here, so this keeps
    // the text given at the start.
    const std::string& Text() const { return mText; }
    void Text(const std::string& value) { mText = value; }
    double Width() const { return mWidth; }
    void Width(double value) { mWidth = value; }
    double Height() const { return mHeight; }
    void Height(double value) { mHeight = value; }
    double OffsetX() const { return mOffsetX; }
    void OffsetX(double value) { mOffsetX = value; }
    double OffsetY() const { return mOffsetY; }
    void OffsetY(double value) { mOffsetY = value; }
    const std::string& FontName() const { return mFontName; }
    void FontName(const std::string& value) { mFontName = value; }
    int FontSize() const { return mFontSize; }
    void FontSize(int value) { mFontSize = value; }
    int Color() const { return mColor; }
    void Color(int value) { mColor = value; }
    double MaxScale() const { return mMaxScale; }
    // Must not be 0, because the label is scaled by 1 / MaxScale. At 2, a 64 x 16 label is a 128 x
    // 32 field shown at half scale.
    void MaxScale(double value) { mMaxScale = value; }
    const engine::TextFilterList& UpFilters() const { return mUpFilters; }
    // On an existing button, new filters take effect when it next switches to the state they
    // belong to.
    void UpFilters(const engine::TextFilterList& value) { mUpFilters = value; }
    const engine::TextFilterList& OverFilters() const { return mOverFilters; }
    void OverFilters(const engine::TextFilterList& value) { mOverFilters = value; }
    const engine::TextFilterList& DownFilters() const { return mDownFilters; }
    void DownFilters(const engine::TextFilterList& value) { mDownFilters = value; }

private:
    std::string mText;
    double mWidth;
    double mHeight;
    double mOffsetX;
    double mOffsetY;
    std::string mFontName;
    int mFontSize;
    int mColor;
    double mMaxScale = 1;
    engine::TextFilterList mUpFilters;
    engine::TextFilterList mOverFilters;
    engine::TextFilterList mDownFilters;
};
