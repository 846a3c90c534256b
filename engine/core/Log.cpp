/*
 * Filters lines by a minimum level, then hands them to the installed sink or, with none set,
 * prints them to stderr. Sink and level live in function-local statics shared by the whole
 * process.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
Log::Sink& sink()
{
    static Log::Sink s;
    return s;
}
Log::Level& minimumLevel()
{
    // Evaluated at the first use only, even when that use is setMinimumLevel, so a level set
    // explicitly replaces the environment's choice.
    static Log::Level level = Log::debugRequested() ? Log::Level::Debug : Log::Level::Info;
    return level;
}
const char* prefix(Log::Level level)
{
    switch (level) {
    case Log::Level::Debug: return "debug";
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::write(Level level, const std::string& line)
{
    if (level < minimumLevel())
        return;
    if (sink()) {
        sink()(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", prefix(level), line.c_str());
}

Log::Sink Log::setSink(Sink s)
{
    Sink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void Log::setMinimumLevel(Level level) { minimumLevel() = level; }

bool Log::debugRequested()
{
    const char* env = std::getenv("ZESTREL_DEBUG_LOG");
    return env && std::strcmp(env, "1") == 0;
}

} // namespace engine
