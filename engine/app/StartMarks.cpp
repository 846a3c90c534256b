/*
 * Keeps two lists for the whole program: names waiting for a condition and names already marked.
 * markWhen fills the first, and frameDrawn moves a name to the second once its condition returns
 * true, setting the page's mark as well in the browser.
 */
#include "engine/app/StartMarks.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, zestrel_performance_mark, (const char* name), {
    if (typeof performance !== "undefined" && performance.mark)
        performance.mark(UTF8ToString(name));
});
// clang-format on
#endif

namespace engine {

std::vector<StartMarks::Pending>& StartMarks::pending()
{
    static std::vector<Pending> list;
    return list;
}

std::vector<std::string>& StartMarks::done()
{
    static std::vector<std::string> list;
    return list;
}

bool StartMarks::marked(const std::string& name)
{
    const auto& list = done();
    return std::find(list.begin(), list.end(), name) != list.end();
}

void StartMarks::markWhen(const std::string& name, std::function<bool()> shown)
{
    if (marked(name))
        return;
    for (const Pending& entry : pending())
        if (entry.name == name)
            return;
    pending().push_back({name, std::move(shown)});
}

void StartMarks::markAfterNextFrame(const std::string& name)
{
    markWhen(name, [] { return true; });
}

void StartMarks::frameDrawn()
{
    auto& list = pending();
    if (list.empty())
        return;
    // Moved out: a condition may ask for another mark.
    std::vector<Pending> checking = std::move(list);
    list.clear();
    for (Pending& entry : checking) {
        // While the conditions run, the pending list no longer holds the names in `checking`, so a
        // condition can queue one of them again. Such a duplicate is dropped here once the name is
        // marked.
        if (marked(entry.name))
            continue;
        // An empty function counts as not holding, so its entry stays pending.
        if (!entry.shown || !entry.shown()) {
            list.push_back(std::move(entry));
            continue;
        }
        done().push_back(entry.name);
#ifdef __EMSCRIPTEN__
        zestrel_performance_mark(entry.name.c_str());
#endif
    }
}

void StartMarks::reset()
{
    pending().clear();
    done().clear();
}

} // namespace engine
