#pragma once

#include <string>

namespace engine {

enum class BlendFactor {
    Zero,
    One,
    SourceColor,
    OneMinusSourceColor,
    SourceAlpha,
    OneMinusSourceAlpha,
    DestinationColor,
    OneMinusDestinationColor,
    DestinationAlpha,
    OneMinusDestinationAlpha,
};

// A named pair of blend factors for premultiplied colours. "auto" on a display object
// means: inherit the parent's mode. Built in: "normal", "add", "multiply", "screen",
// "none" (blending off: the source replaces the destination).
class BlendMode {
public:
    static constexpr const char* AUTO = "auto";
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* ADD = "add";
    static constexpr const char* MULTIPLY = "multiply";
    static constexpr const char* SCREEN = "screen";
    static constexpr const char* NONE = "none";

    // Adds or replaces a mode; the built-in names (and "auto") cannot be replaced.
    static void registerMode(const std::string& name, BlendFactor source, BlendFactor destination);
    // The mode of that name; throws std::invalid_argument for an unknown one.
    static const BlendMode& get(const std::string& name);
    static bool isRegistered(const std::string& name);

    const std::string& name() const { return name_; }
    BlendFactor source() const { return source_; }
    BlendFactor destination() const { return destination_; }
    // False only for "none".
    bool enabled() const { return enabled_; }

    BlendMode(std::string name, BlendFactor source, BlendFactor destination, bool enabled)
        : name_(std::move(name)), source_(source), destination_(destination), enabled_(enabled) {}

private:
    std::string name_;
    BlendFactor source_;
    BlendFactor destination_;
    bool enabled_;
};

} // namespace engine
