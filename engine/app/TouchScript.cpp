/*
 * Turns the text of a touch script into entries sorted by frame and hands out those of a given
 * frame. Loading reads a whole file and passes it to the parser, whose first bad line throws and
 * so discards the entire script.
 */
#include "engine/app/TouchScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

TouchScript TouchScript::parse(const std::string& text, const std::string& what)
{
    TouchScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so an error names the line as an
        // editor shows it.
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream fields(line);
        Entry entry;
        std::string phase, extra;
        if (!(fields >> entry.frame >> phase >> entry.x >> entry.y))
            throw std::runtime_error(what + ", line " + std::to_string(number) +
                                     ": expected \"frame phase x y [id]\", got \"" + line + "\"");
        if (!(fields >> entry.id))
            entry.id = 0;
        else if (fields >> extra)
            throw std::runtime_error(what + ", line " + std::to_string(number) + ": unexpected \"" + extra + "\"");
        if (entry.frame < 1)
            throw std::runtime_error(what + ", line " + std::to_string(number) + ": frames count from 1");
        if (!parseTouchPhase(phase.c_str(), entry.phase))
            throw std::runtime_error(what + ", line " + std::to_string(number) + ": unknown phase \"" + phase +
                                     "\" (hover, began, moved, stationary or ended)");
        if (entry.id < 0)
            throw std::runtime_error(what + ", line " + std::to_string(number) + ": negative touch id");
        script.entries_.push_back(entry);
    }
    // Stable, so touches of one frame keep their script order: lines for frames 5, 1, 5 become 1,
    // 5, 5 with the earlier 5 still first.
    std::stable_sort(script.entries_.begin(), script.entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
    return script;
}

TouchScript TouchScript::load(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read touch script " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str(), "touch script " + path);
}

// Scans all entries; a frame without touches gives an empty vector.
std::vector<TouchScript::Entry> TouchScript::entriesAt(int frame) const
{
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.frame == frame)
            out.push_back(e);
    return out;
}

} // namespace engine
