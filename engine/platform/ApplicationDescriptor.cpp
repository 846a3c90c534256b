/*
 * Reads the application's id, name and version from an XML descriptor. load() reads the file and
 * leaves the checks to parse(), then puts the path in front of any reason it gives; current() runs
 * load() on the default path and keeps the result for the rest of the run.
 */
#include "engine/platform/ApplicationDescriptor.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

bool parseVersion(const std::string& text, std::array<int, 3>& out)
{
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        // from_chars would accept a minus sign, so the first character must be a digit.
        if (p == end || *p < '0' || *p > '9')
            return false;
        auto [next, ec] = std::from_chars(p, end, out[static_cast<std::size_t>(i)]);
        // A number too large for int ends here.
        if (ec != std::errc())
            return false;
        p = next;
        if (i < 2) {
            if (p == end || *p != '.')
                return false;
            ++p;
        }
    }
    return p == end;
}

} // namespace

std::optional<ApplicationDescriptor> ApplicationDescriptor::parse(const std::string& xml, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        return fail(std::string("not XML: ") + parsed.description());
    const pugi::xml_node root = document.child("application");
    if (!root)
        return fail("no <application> element");
    ApplicationDescriptor d;
    // A missing element reads as empty text, so the id check below covers both cases. An empty
    // name is accepted.
    d.id_ = root.child_value("id");
    d.name_ = root.child_value("name");
    d.version_ = root.child_value("version");
    if (d.id_.empty())
        return fail("no application id");
    if (!parseVersion(d.version_, d.numbers_))
        return fail("version \"" + d.version_ + "\" is not three dot-separated numbers");
    return d;
}

std::optional<ApplicationDescriptor> ApplicationDescriptor::load(const std::string& path, std::string* error)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error)
            *error = "cannot read " + path;
        return std::nullopt;
    }
    std::string xml;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        xml.append(buffer, n);
    std::fclose(file);
    std::string why;
    auto descriptor = parse(xml, &why);
    if (!descriptor && error)
        *error = path + ": " + why;
    return descriptor;
}

std::string ApplicationDescriptor::defaultPath() { return ZESTREL_APPLICATION_DESCRIPTOR; }

const ApplicationDescriptor& ApplicationDescriptor::current()
{
    // If the load throws, the static stays unset and the next call tries again.
    static const ApplicationDescriptor descriptor = [] {
        std::string error;
        auto loaded = load(defaultPath(), &error);
        if (!loaded)
            throw std::runtime_error("application descriptor: " + error);
        return *loaded;
    }();
    return descriptor;
}

} // namespace engine
