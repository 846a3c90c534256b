/*
 * Splits text into lines with pixel widths and, if asked, searches for the largest font size that
 * fits the box. make() converts the box and font size to pixels and calls build(), which refills
 * the lines and metrics for one size and reports whether they fit. Each build() replaces the
 * result of the one before, so the last call decides what the caller gets.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/FontRegistry.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A failed measurement counts as width 0, so the text is then treated as fitting.
int measure(TTF_Font* font, const std::string& text)
{
    if (text.empty())
        return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// Byte length of the first `count` code points of a UTF-8 string.
size_t utf8Prefix(const std::string& s, int count)
{
    size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        // Bytes of the form 10xxxxxx continue a character and are skipped with it, so a cut never
        // splits one: for "éa" and count 1 the result is 2.
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        --count;
    }
    return i;
}

std::vector<std::string> paragraphs(const std::string& text, bool multiLine)
{
    // Starts with one entry, so even an empty text yields one paragraph. A break at the end of the
    // text adds an empty last one.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair is one break: "a\r\nb" gives two paragraphs, or "a b" with multiLine
            // off.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (multiLine)
                out.emplace_back();
            else
                out.back() += ' ';
        } else {
            out.back() += c;
        }
    }
    return out;
}

} // namespace

bool TextLayout::build(const std::string& text, const TextFormat& format, const TextOptions& options,
                       int pixelSize, float boxWidthPx, float boxHeightPx)
{
    lines_.clear();
    pixelSize_ = pixelSize;
    // Fetched anew for each size tried, because the registry resizes faces on demand.
    TTF_Font* font = FontRegistry::instance().face(format.font, pixelSize, format.bold);
    // Without a face there are no lines, and reporting a fit stops make() from searching sizes in
    // vain.
    if (!font) {
        lineSkip_ = fontHeight_ = textWidth_ = textHeight_ = 0;
        return true;
    }
    lineSkip_ = TTF_FontLineSkip(font);
    fontHeight_ = TTF_FontHeight(font);
    const bool wrap = options.wordWrap && boxWidthPx > 0;
    const int maxWidth = static_cast<int>(std::floor(boxWidthPx + 0.5f));

    for (const std::string& para : paragraphs(text, options.multiLine)) {
        if (!wrap) {
            lines_.push_back({para, measure(font, para)});
            continue;
        }
        std::string current;
        int currentWidth = 0;
        size_t pos = 0;
        bool first = true;
        // The <= lets an empty paragraph run once and produce its empty line. It also keeps a
        // trailing space: "a " yields the words "a" and "", joined again as "a ".
        while (pos <= para.size()) {
            size_t end = para.find(' ', pos);
            if (end == std::string::npos)
                end = para.size();
            std::string word = para.substr(pos, end - pos);
            pos = end + 1;
            std::string candidate = first ? word : current + " " + word;
            // The joined string is measured as a whole, because kerning can make it differ from
            // the sum of its parts.
            int candidateWidth = measure(font, candidate);
            if (first || candidateWidth <= maxWidth) {
                current = std::move(candidate);
                currentWidth = candidateWidth;
                first = false;
            } else {
                // The space at the break is dropped; neither line carries it.
                lines_.push_back({current, currentWidth});
                current = word;
                currentWidth = measure(font, current);
            }
            // A word wider than the box is broken between characters.
            while (currentWidth > maxWidth && !current.empty()) {
                int extent = 0, count = 0;
                TTF_MeasureUTF8(font, current.c_str(), maxWidth, &extent, &count);
                // Takes at least one character, so the loop advances even when the box is narrower
                // than a glyph.
                size_t cut = utf8Prefix(current, std::max(1, count));
                // A single character that is still too wide stays as an overlong line, which makes
                // the width test below fail.
                if (cut >= current.size())
                    break;
                std::string head = current.substr(0, cut);
                lines_.push_back({head, measure(font, head)});
                // The remainder becomes the current line, so following words can still join it.
                current.erase(0, cut);
                currentWidth = measure(font, current);
            }
        }
        lines_.push_back({current, currentWidth});
    }

    textWidth_ = 0;
    for (const Line& line : lines_)
        textWidth_ = std::max(textWidth_, line.width);
    const bool allEmpty = std::all_of(lines_.begin(), lines_.end(), [](const Line& l) { return l.text.empty(); });
    // The last line counts with its font height, not the line skip: three lines with skip 20 and
    // height 18 take 2 * 20 + 18 = 58.
    textHeight_ = allEmpty ? 0 : static_cast<int>(lines_.size() - 1) * lineSkip_ + fontHeight_;
    // The half pixel matches the rounding of maxWidth: a box of 99.6 wraps at 100, and a line of
    // 100 must then count as fitting.
    const bool widthFits = boxWidthPx <= 0 || textWidth_ <= boxWidthPx + 0.5f;
    const bool heightFits = boxHeightPx <= 0 || textHeight_ <= boxHeightPx + 0.5f;
    return widthFits && heightFits;
}

TextLayout TextLayout::make(const std::string& text, const TextFormat& format, const TextOptions& options,
                            float boxWidth, float boxHeight, float scale)
{
    TextLayout layout;
    layout.scale_ = scale > 0 ? scale : 1.0f;
    const float boxW = std::max(0.0f, boxWidth) * layout.scale_;
    const float boxH = std::max(0.0f, boxHeight) * layout.scale_;
    // Whole pixels, never below 1: size 12 at scale 1.5 asks for 18.
    const int requested = std::max(1, static_cast<int>(std::lround(format.size * layout.scale_)));

    layout.fits_ = layout.build(text, format, options, requested, boxW, boxH);
    if (layout.fits_ || !options.autoScale)
        return layout;

    // Largest size that fits; fitting grows monotonically smaller with the size in practice,
    // so a bisection finds it in a handful of layouts.
    int lo = 1, hi = requested - 1, best = 1;
    // With 20 requested and 13 the largest that fits, the sizes tried are 10, 15, 12, 13 and 14.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (layout.build(text, format, options, mid, boxW, boxH)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last size tried may have been one that failed, so the best is built again. If even size
    // 1 is too large, fits_ ends up false.
    layout.fits_ = layout.build(text, format, options, best, boxW, boxH);
    return layout;
}

} // namespace engine
