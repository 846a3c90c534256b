#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// A path shape read by one left-to-right scan. Paths come from players, whose length they
// choose (batch entries carry uris of any size), so matching must neither recurse nor
// backtrack. Every part but a literal captures; capture 0 is the whole path.
class PathPattern {
public:
    struct Part {
        enum Kind { LITERAL, OPTIONAL_LITERAL, DIGITS, SEGMENT, WORD, REST };
        Kind kind;
        std::vector<std::string> texts; // the literal, or the words a WORD or OPTIONAL_LITERAL takes
    };

    static Part Literal(std::string text) { return {Part::LITERAL, {std::move(text)}}; }
    // Captured: matched or not. The first of the texts that the path starts with is taken.
    static Part Optional(std::initializer_list<std::string> texts) { return {Part::OPTIONAL_LITERAL, texts}; }
    // Not captured: "/?".
    static Part OptionalSlash() { return {Part::OPTIONAL_LITERAL, {"/"}}; }
    static Part Digits() { return {Part::DIGITS, {}}; } // 1 to 9 digits
    static Part Segment() { return {Part::SEGMENT, {}}; } // one or more characters but "/"
    static Part Word(std::initializer_list<std::string> words) { return {Part::WORD, words}; }
    static Part Rest() { return {Part::REST, {}}; } // whatever remains, perhaps nothing

    PathPattern(std::initializer_list<Part> parts);

    const std::vector<Part>& Parts() const { return mParts; }

private:
    std::vector<Part> mParts;
    std::vector<bool> mCaptures;
    friend bool MatchPath(std::string_view, class PathMatch&, const PathPattern&);
};

class PathMatch {
public:
    struct Capture {
        std::string text;
        bool matched = false;
        operator std::string() const { return text; }
        bool operator==(const char* other) const { return text == other; }
    };
    const Capture& operator[](std::size_t i) const { return mCaptures.at(i); }

private:
    std::vector<Capture> mCaptures;
    friend bool MatchPath(std::string_view, PathMatch&, const PathPattern&);
};

// The whole of path against the pattern, as std::regex_match would answer for the same shape.
bool MatchPath(std::string_view path, PathMatch& match, const PathPattern& pattern);

} // namespace gameserver
