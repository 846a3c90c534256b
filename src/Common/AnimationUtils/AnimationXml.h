#pragma once

#include <pugixml.hpp>

#include <sstream>
#include <string>

// Reading helpers shared by the keyframe data classes.
namespace AnimationXml {

// Absent attributes and empty texts read as 0.
inline double Real(const pugi::xml_node& node, const char* attribute)
{
    return node.attribute(attribute).as_double(0.0);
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
        if (std::string(child.name()) == name) {
            visit(child);
        }
        ForEachDescendant(child, name, visit);
    }
}

} // namespace AnimationXml
