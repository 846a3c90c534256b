#pragma once

#include <functional>
#include <string>

namespace engine {

// The debug output channel. Lines go to stderr; tests may install a sink to read them.
class Log {
public:
    enum class Level { Debug, Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void debug(const std::string& line) { write(Level::Debug, line); }
    static void info(const std::string& line) { write(Level::Info, line); }
    static void warning(const std::string& line) { write(Level::Warning, line); }
    static void error(const std::string& line) { write(Level::Error, line); }
    static void write(Level level, const std::string& line);

    // Replaces the sink (an empty function restores stderr); returns the previous one.
    static Sink setSink(Sink sink);
    // Lines below this level are dropped (default Info; Debug with ZESTREL_DEBUG_LOG=1).
    static void setMinimumLevel(Level level);
    // True when ZESTREL_DEBUG_LOG=1 asks for every line.
    static bool debugRequested();
};

} // namespace engine
