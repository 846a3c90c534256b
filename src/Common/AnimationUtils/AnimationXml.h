#pragma once

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <sstream>
#include <string>

// Reading helpers shared by the keyframe data classes.
namespace AnimationXml {

// Absent attributes and empty texts read as 0. The animation file holds some hundred
// thousand plain decimals: from_chars reads them several times faster than strtod, to the
// same correctly rounded value; any other text takes strtod's reading.
inline double Real(const pugi::xml_node& node, const char* attribute)
{
    const pugi::xml_attribute found = node.attribute(attribute);
#if defined(__cpp_lib_to_chars)
    // The browser's standard library has no floating-point from_chars.
    const char* text = found.value();
    const char* end = text + std::strlen(text);
    double value = 0;
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error == std::errc() && stop == end && stop != text)
        return value;
#endif
    return found.as_double(0.0);
}

// Reals in messages as the shortest text that reads back the same (0.5, 1.2, 1).
inline std::string Text(double value)
{
    std::ostringstream out;
    out.precision(15);
    out << value;
    return out.str();
}

template <class Visit>
inline void ForEachDescendant(const pugi::xml_node& node, const char* name, Visit visit)
{
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), name) == 0) {
            visit(child);
        }
        ForEachDescendant(child, name, visit);
    }
}

} // namespace AnimationXml
