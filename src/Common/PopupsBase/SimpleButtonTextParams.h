/*
 * Carries the label settings that SimpleButton reads once, while it is being created; a setter
 * called afterwards does not change a label already made. An empty Text means no label at all.
 */
#pragma once

#include <string>

#include "engine/text/TextFilter.h"

// The optional label of a simple button. The font name and filters are carried for
// callers; the simple button draws its label in the default font without filters.
class SimpleButtonTextParams {
public:
    explicit SimpleButtonTextParams(std::string text, int color = 0, double width = 64, double height = 16,
                                    std::string fontName = "Impact", int fontSize = 12, double offsetX = 0,
                                    double offsetY = 0, engine::TextFilterList filters = {})
        : mText(std::move(text)), mColor(color), mWidth(width), mHeight(height), mFontName(std::move(fontName)),
          mFontSize(fontSize), mOffsetX(offsetX), mOffsetY(offsetY), mNativeFilters(std::move(filters))
    {
    }

    const std::string& Text() const { return mText; }
    void Text(const std::string& value) { mText = value; }
    int Color() const { return mColor; }
    void Color(int value) { mColor = value; }
    // Width and Height size the label's box, not the button, and lose their fraction when the
    // label is made.
    double Width() const { return mWidth; }
    void Width(double value) { mWidth = value; }
    double Height() const { return mHeight; }
    void Height(double value) { mHeight = value; }
    const std::string& FontName() const { return mFontName; }
    void FontName(const std::string& value) { mFontName = value; }
    int FontSize() const { return mFontSize; }
    void FontSize(int value) { mFontSize = value; }
    // Zero offsets put the label at the middle of the up texture, so negative values move it left
    // or up from there.
    double OffsetX() const { return mOffsetX; }
    void OffsetX(double value) { mOffsetX = value; }
    double OffsetY() const { return mOffsetY; }
    void OffsetY(double value) { mOffsetY = value; }
    const engine::TextFilterList& NativeFilters() const { return mNativeFilters; }
    void NativeFilters(const engine::TextFilterList& value) { mNativeFilters = value; }

private:
    std::string mText;
    // Signed here, but cast to unsigned when the label is made.
    int mColor;
    double mWidth;
    double mHeight;
    std::string mFontName;
    int mFontSize;
    double mOffsetX;
    double mOffsetY;
    engine::TextFilterList mNativeFilters;
};
