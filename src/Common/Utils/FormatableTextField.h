#pragma once

#include <string>

#include "engine/text/TextField.h"

// A text field with two layout switches that replace the renderer's multi-line and
// word-wrap settings for this field; both start off.
class FormatableTextField : public engine::TextField {
public:
    FormatableTextField(int width, int height, const std::string& text, const std::string& fontName = "Verdana",
                        double fontSize = 12, unsigned color = 0, bool bold = false);

    bool Multiline() const { return mMultiline; }
    void Multiline(bool value);
    bool WordWrap() const { return mWordWrap; }
    void WordWrap(bool value);

private:
    bool mMultiline = false;
    bool mWordWrap = false;
};
