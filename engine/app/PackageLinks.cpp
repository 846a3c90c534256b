/*
 * Reads links.txt line by line and makes a symbolic link for each well-formed entry, logging bad
 * lines and failed links and going on with the rest.
 */
#include "engine/app/PackageLinks.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

int linkPackageCopies(const std::string& root)
{
    namespace fs = std::filesystem;
    std::ifstream list(fs::path(root) / "links.txt");
    if (!list)
        return 0;
    int made = 0;
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty())
            continue;
        const std::size_t tab = line.find('\t');
        // Both sides of the first tab must hold text, so "a.png<TAB>" is skipped with a warning.
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) {
            Log::warning("package links: unreadable line \"" + line + "\"");
            continue;
        }
        const fs::path link = fs::path(root) / line.substr(0, tab);
        const fs::path target = fs::path(root) / line.substr(tab + 1);
        std::error_code error;
        fs::create_directories(link.parent_path(), error);
        // The system resolves a relative link target from the link's own directory, not the
        // working directory, hence the absolute path.
        if (!error)
            fs::create_symlink(fs::absolute(target), link, error);
        if (error) {
            Log::warning("package links: cannot make " + link.string() + ": " + error.message());
            continue;
        }
        ++made;
    }
    return made;
}

} // namespace engine
