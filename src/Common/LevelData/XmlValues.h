#pragma once

#include <string>

#include <pugixml.hpp>

// Lenient reading of level-file values: an absent element or attribute, or a text that
// is not a number, reads as 0 or the empty text.
class XmlValues {
public:
    XmlValues() = delete;

    // The whole text as a decimal number (surrounding blanks allowed); NaN when it is
    // not one (hexadecimal and names of infinities included), 0 for an empty text.
    static double ToNumber(const char* text);
    // ToNumber cut towards zero and held within the int range; NaN gives 0.
    static int ToInt(const char* text);
    static int NumberToInt(double value);
    // The way numbers are printed in error texts: whole numbers without a point, NaN as "NaN".
    static std::string NumberToString(double value);

    static int ElementInt(const pugi::xml_node& parent, const char* name);
    static double ElementNumber(const pugi::xml_node& parent, const char* name);
    static std::string ElementText(const pugi::xml_node& parent, const char* name);
    static int AttributeInt(const pugi::xml_node& node, const char* name);
    static double AttributeNumber(const pugi::xml_node& node, const char* name);

    // The root element of a parsed level: the document's first element, or the node itself.
    static pugi::xml_node Root(const pugi::xml_node& node);
};
