/*
 * Precomputes which parts of a pattern capture, then matches a path against the parts in one pass.
 * The position only moves forward, and each part takes its text greedily without ever giving it
 * back. A required part that fails ends the match at once, leaving the captures gathered so far in
 * the result.
 */
#include "PathPattern.h"

namespace gameserver {

PathPattern::PathPattern(std::initializer_list<Part> parts) : mParts(parts)
{
    for (const Part& part : mParts)
        mCaptures.push_back(part.kind != Part::LITERAL &&
            !(part.kind == Part::OPTIONAL_LITERAL && part.texts.size() == 1 && part.texts[0] == "/"));
}

bool MatchPath(std::string_view path, PathMatch& match, const PathPattern& pattern)
{
    using Part = PathPattern::Part;
    match.mCaptures.assign(1, {std::string(path), true});
    std::size_t at = 0;
    const auto startsWith = [&](const std::string& text) { return path.substr(at).substr(0, text.size()) == text; };
    // Takes the first of the texts that follows: a longer text goes before its own beginning.
    const auto takeFirst = [&](const std::vector<std::string>& texts) {
        // Order decides: with "a" before "ab", the path "ab" gives up only its "a".
        for (const std::string& text : texts)
            if (startsWith(text)) {
                at += text.size();
                return true;
            }
        return false;
    };
    for (std::size_t i = 0; i < pattern.mParts.size(); ++i) {
        const Part& part = pattern.mParts[i];
        const std::size_t begin = at;
        bool matched = true;
        switch (part.kind) {
        case Part::LITERAL:
            if (!startsWith(part.texts[0]))
                return false;
            at += part.texts[0].size();
            break;
        case Part::OPTIONAL_LITERAL:
            matched = takeFirst(part.texts);
            break;
        case Part::DIGITS:
            // A tenth digit refuses the path instead of being left for the next part, so a
            // captured number is at most 999999999 and fits 32 bits.
            while (at < path.size() && at - begin < 9 && path[at] >= '0' && path[at] <= '9')
                ++at;
            if (at == begin || (at < path.size() && path[at] >= '0' && path[at] <= '9'))
                return false;
            break;
        case Part::SEGMENT:
            while (at < path.size() && path[at] != '/')
                ++at;
            if (at == begin)
                return false;
            break;
        case Part::WORD:
            if (!takeFirst(part.texts))
                return false;
            break;
        case Part::REST:
            at = path.size();
            break;
        }
        // An optional part that is absent still adds an empty capture, which keeps the indexes of
        // later captures fixed.
        if (pattern.mCaptures[i])
            match.mCaptures.push_back({matched ? std::string(path.substr(begin, at - begin)) : std::string(), matched});
    }
    return at == path.size();
}

} // namespace gameserver
