/*
 * Keeps one process-wide list of blend modes, seeded with the built-in ones on first use and
 * searched by name from front to back. Registering a custom name that is already listed changes
 * that entry in place, so references handed out by get() see the new factors.
 */
#include "engine/render/BlendMode.h"

#include <deque>
#include <stdexcept>

namespace engine {

namespace {

// A deque keeps references stable while modes are added at run time.
std::deque<BlendMode>& modes() {
    static std::deque<BlendMode> all = [] {
        std::deque<BlendMode> m;
        m.emplace_back(BlendMode::NORMAL, BlendFactor::One, BlendFactor::OneMinusSourceAlpha, true);
        m.emplace_back(BlendMode::ADD, BlendFactor::One, BlendFactor::One, true);
        // Gives source * destination + destination * (1 - source alpha): an opaque 0.5 over 0.8
        // becomes 0.4, while a fully transparent source leaves the destination as it was.
        m.emplace_back(BlendMode::MULTIPLY, BlendFactor::DestinationColor, BlendFactor::OneMinusSourceAlpha, true);
        m.emplace_back(BlendMode::SCREEN, BlendFactor::One, BlendFactor::OneMinusSourceColor, true);
        m.emplace_back(BlendMode::NONE, BlendFactor::One, BlendFactor::Zero, false);
        return m;
    }();
    return all;
}

// "auto" is reserved here although modes() has no entry for it, so get("auto") throws and
// isRegistered("auto") is false.
bool isBuiltIn(const std::string& name) {
    return name == BlendMode::AUTO || name == BlendMode::NORMAL || name == BlendMode::ADD ||
           name == BlendMode::MULTIPLY || name == BlendMode::SCREEN || name == BlendMode::NONE;
}

} // namespace

void BlendMode::registerMode(const std::string& name, BlendFactor source, BlendFactor destination) {
    if (name.empty() || isBuiltIn(name))
        throw std::invalid_argument("blend mode \"" + name + "\" cannot be registered");
    for (auto& mode : modes()) {
        if (mode.name_ == name) {
            mode.source_ = source;
            mode.destination_ = destination;
            return;
        }
    }
    modes().emplace_back(name, source, destination, true);
}

const BlendMode& BlendMode::get(const std::string& name) {
    for (const auto& mode : modes())
        if (mode.name_ == name) return mode;
    throw std::invalid_argument("unknown blend mode \"" + name + "\"");
}

bool BlendMode::isRegistered(const std::string& name) {
    for (const auto& mode : modes())
        if (mode.name_ == name) return true;
    return false;
}

} // namespace engine
