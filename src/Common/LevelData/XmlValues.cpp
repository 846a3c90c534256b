/*
 * Converts the text of XML elements and attributes to values, with one strict parser behind the
 * numeric readers. ToNumber trims the text, checks its form and only then calls strtod; ToInt
 * passes the result to NumberToInt, which removes NaN and clamps. A missing element or attribute
 * needs no test of its own, because pugixml gives an empty text for it, and that counts as 0. Root
 * lets callers pass either a parsed document or an element.
 */
#include "Common/LevelData/XmlValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with an optional fraction, an optional exponent: what the format calls a
// number. strtod alone would also take hexadecimal, "inf" and "nan".
bool IsDecimal(const char* c, const char* end)
{
    if (c != end && (*c == '+' || *c == '-')) ++c;
    // One digit on either side of the point is enough: "5." and ".5" pass, "." and "-" do not.
    bool digits = false;
    while (c != end && IsDigit(*c)) ++c, digits = true;
    if (c != end && *c == '.') {
        ++c;
        while (c != end && IsDigit(*c)) ++c, digits = true;
    }
    if (!digits) return false;
    if (c != end && (*c == 'e' || *c == 'E')) {
        ++c;
        if (c != end && (*c == '+' || *c == '-')) ++c;
        // An exponent mark needs a digit after it, so "1e+" is refused whole instead of being read
        // as 1.
        if (c == end || !IsDigit(*c)) return false;
        while (c != end && IsDigit(*c)) ++c;
    }
    return c == end;
}

}  // namespace

double XmlValues::ToNumber(const char* text)
{
    if (text == nullptr) return 0;
    const char* begin = text;
    while (*begin != '\0' && IsBlank(*begin)) ++begin;
    const char* end = begin + std::strlen(begin);
    while (end > begin && IsBlank(end[-1])) --end;
    if (begin == end) return 0;
    if (!IsDecimal(begin, end)) return std::numeric_limits<double>::quiet_NaN();
    std::string trimmed(begin, end);
    char* stop = nullptr;
    double value = std::strtod(trimmed.c_str(), &stop);
    // strtod follows the locale's decimal point. Where that is a comma it stops in "1.5" after the
    // 1, and the text then gives NaN, not a silent 1.
    if (stop != trimmed.c_str() + trimmed.size()) return std::numeric_limits<double>::quiet_NaN();
    return value;
}

int XmlValues::NumberToInt(double value)
{
    if (std::isnan(value)) return 0;
    // Held at the int range, as the grid numbers are.
    const double whole = std::trunc(value);
    // The range is tested on the double, since casting a value outside int is undefined. An
    // infinity, as from "1e999", is caught here too.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

int XmlValues::ToInt(const char* text) { return NumberToInt(ToNumber(text)); }

std::string XmlValues::NumberToString(double value)
{
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    } else {
        // Up to 15 significant digits: 0.1 prints as "0.1", and 1e15, just past the limit above,
        // as "1e+15".
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    }
    return buffer;
}

int XmlValues::ElementInt(const pugi::xml_node& parent, const char* name)
{
    return ToInt(parent.child(name).text().get());
}

double XmlValues::ElementNumber(const pugi::xml_node& parent, const char* name)
{
    return ToNumber(parent.child(name).text().get());
}

std::string XmlValues::ElementText(const pugi::xml_node& parent, const char* name)
{
    return parent.child(name).text().get();
}

int XmlValues::AttributeInt(const pugi::xml_node& node, const char* name)
{
    return ToInt(node.attribute(name).value());
}

double XmlValues::AttributeNumber(const pugi::xml_node& node, const char* name)
{
    return ToNumber(node.attribute(name).value());
}

pugi::xml_node XmlValues::Root(const pugi::xml_node& node)
{
    if (node.type() == pugi::node_document) {
        // Declarations and comments may come before the root element, so other node types are
        // skipped.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) return child;
        }
        return pugi::xml_node();
    }
    return node;
}
