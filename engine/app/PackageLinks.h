#pragma once

#include <string>

namespace engine {

// The browser's data package holds a file once although the tree has it at several paths;
// its links.txt lists each other path with the packed one ("path<TAB>packed path", both
// below root). Makes those paths; returns how many. Without links.txt it does nothing.
int linkPackageCopies(const std::string& root);

} // namespace engine
