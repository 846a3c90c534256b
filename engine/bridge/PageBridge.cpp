/*
 * Keeps the process's one shared bridge handle and tests dotted page function names in a single
 * pass.
 */
#include "engine/bridge/PageBridge.h"

namespace engine {

namespace {
std::shared_ptr<PageBridge>& current()
{
    // Built on first use, so static initialisers elsewhere can already reach it; it starts null.
    static std::shared_ptr<PageBridge> bridge;
    return bridge;
}

bool identifierStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$'; }
bool identifierPart(char c) { return identifierStart(c) || (c >= '0' && c <= '9'); }
} // namespace

std::shared_ptr<PageBridge> PageBridge::instance() { return current(); }

void PageBridge::setInstance(std::shared_ptr<PageBridge> bridge) { current() = std::move(bridge); }

bool PageBridge::isFunctionName(const std::string& name)
{
    bool atStart = true;
    for (char c : name) {
        if (atStart) {
            if (!identifierStart(c))
                return false;
            atStart = false;
        } else if (c == '.') {
            // A dot demands a fresh identifier: "a.b" passes, while "a..b", "a.1" and a trailing
            // dot as in "a." fail.
            atStart = true;
        } else if (!identifierPart(c)) {
            return false;
        }
    }
    return !name.empty() && !atStart;
}

} // namespace engine
