/*
 * Maps font names to TrueType faces and hands out SDL_ttf fonts ready at a given size and weight.
 * Registration fills a table of entries, and face() resolves a name through aliases and fallbacks,
 * opens the entry on first use and adjusts its size and style. An entry has a single TTF_Font that
 * all its callers share, so a later face() call can change a font handed out earlier. Uses are
 * noted along the way, together with whether the name had already drawn a warning.
 */
#include "engine/text/FontRegistry.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#ifndef ZESTREL_FONT_DIR
#define ZESTREL_FONT_DIR "/usr/share/fonts/truetype/roboto/unhinted"
#endif

namespace engine {

namespace {
constexpr const char* SECOND_FONT_DIR = "/usr/share/fonts/truetype/dejavu";

// An empty file counts as a failure, so that a successful read leaves data to open.
bool readFile(const std::string& path, std::vector<unsigned char>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}
} // namespace

// One registered face. size and style mirror what is currently set on font, so face() can tell
// when a change is needed.
struct FontRegistry::Entry {
    std::string path; // read when first used; empty for fonts given as data
    // Must stay in place and unchanged while font is open: SDL_RWFromConstMem reads from this
    // memory without copying it.
    std::vector<unsigned char> data;
    std::string boldName;
    TTF_Font* font = nullptr;
    int size = 0;
    int style = TTF_STYLE_NORMAL;
    // Set by face() when reading or opening fails and not cleared again; registering the name anew
    // replaces the whole entry.
    bool broken = false;

    ~Entry()
    {
        // The destructor body runs before the members are destroyed, so data is still there while
        // the font closes.
        if (font)
            TTF_CloseFont(font);
    }
};

FontRegistry& FontRegistry::instance()
{
    static FontRegistry registry;
    return registry;
}

FontRegistry::FontRegistry()
{
    if (TTF_WasInit() || TTF_Init() == 0)
        ttfReady_ = true;
    else
        Log::error(std::string("FontRegistry: font engine failed to start: ") + TTF_GetError());
    registerDefaults();
}

FontRegistry::~FontRegistry()
{
    fonts_.clear();
    // Left running: other code in the process may still hold the font engine.
}

void FontRegistry::registerDefaults()
{
    // The order matters: registerFolder() skips names already taken, so a face found in the first
    // folder wins over one of the same name in the second.
    registerFolder(ZESTREL_FONT_DIR);
    registerFolder(SECOND_FONT_DIR);
    // Pair every face with its bold sibling: "X-Regular" and "X" go with "X-Bold".
    for (const auto& name : names()) {
        // "Roboto-Regular" is cut to "Roboto" and paired with "Roboto-Bold"; "DejaVuSans" has no
        // suffix to cut and is paired with "DejaVuSans-Bold".
        std::string base = name;
        const std::string regular = "-Regular";
        if (base.size() > regular.size() && base.ends_with(regular))
            base.resize(base.size() - regular.size());
        if (has(base + "-Bold") && name != base + "-Bold")
            setBoldVariant(name, base + "-Bold");
    }
}

bool FontRegistry::registerFont(const std::string& name, std::vector<unsigned char> ttfData)
{
    if (!ttfReady_ || ttfData.empty())
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(ttfData.data(), static_cast<int>(ttfData.size()));
    // Opened once at an arbitrary size just to prove that the data is a font. The 1 makes SDL_ttf
    // close rw itself, and the probe is closed before the data moves into the entry.
    TTF_Font* probe = rw ? TTF_OpenFontRW(rw, 1, 12) : nullptr;
    if (!probe) {
        Log::warning("FontRegistry: \"" + name + "\" is not a usable font");
        return false;
    }
    TTF_CloseFont(probe);
    auto entry = std::make_unique<Entry>();
    entry->data = std::move(ttfData);
    // Registering a name again keeps its bold pairing. The old entry is destroyed below and closes
    // its font, so pointers that face() gave out for it must no longer be used.
    if (auto old = fonts_.find(name); old != fonts_.end())
        entry->boldName = old->second->boldName;
    fonts_[name] = std::move(entry);
    return true;
}

bool FontRegistry::registerFile(const std::string& name, const std::string& path)
{
    std::error_code ec;
    // Only the file's presence is checked here. Its contents are read on the first face() call, so
    // a damaged file still registers.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::warning("FontRegistry: no font file " + path);
        return false;
    }
    auto entry = std::make_unique<Entry>();
    entry->path = path;
    if (auto old = fonts_.find(name); old != fonts_.end())
        entry->boldName = old->second->boldName;
    fonts_[name] = std::move(entry);
    return true;
}

int FontRegistry::registerFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return 0;
    std::vector<fs::path> files;
    // An error ends the walk early, and the files found up to then are still registered.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".ttf")
            files.push_back(it->path());
    }
    // Directory order is unspecified; sorting makes the same file win on every run when two share
    // a stem.
    std::sort(files.begin(), files.end());
    int count = 0;
    for (const auto& file : files) {
        const std::string name = file.stem().string();
        if (!has(name) && registerFile(name, file.string()))
            ++count;
    }
    return count;
}

void FontRegistry::setBoldVariant(const std::string& name, const std::string& boldName)
{
    if (auto it = fonts_.find(name); it != fonts_.end())
        it->second->boldName = boldName;
}

bool FontRegistry::registerAlias(const std::string& name, const std::vector<std::string>& faces)
{
    // The first registered face in the list wins and is stored for good: registering an earlier
    // choice later does not change the alias. Only real fonts are looked at, so an alias cannot
    // point to another alias.
    for (const auto& face : faces)
        if (fonts_.count(face) != 0) {
            aliases_[name] = face;
            return true;
        }
    return false;
}

bool FontRegistry::has(const std::string& name) const { return fonts_.count(name) != 0 || aliases_.count(name) != 0; }

std::vector<std::string> FontRegistry::names() const
{
    std::vector<std::string> out;
    out.reserve(fonts_.size());
    for (const auto& [name, entry] : fonts_)
        out.push_back(name);
    for (const auto& [name, face] : aliases_)
        if (fonts_.count(name) == 0)
            out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

// Finds a usable entry in this order: the name itself, its alias target, the fallback font, then
// any entry that is not broken. Null means that no usable entry is left.
FontRegistry::Entry* FontRegistry::resolve(const std::string& name)
{
    const auto alias = aliases_.find(name);
    // A real font hides an alias of the same name.
    const std::string& own = alias != aliases_.end() && fonts_.count(name) == 0 ? alias->second : name;
    if (auto it = fonts_.find(own); it != fonts_.end() && !it->second->broken)
        return it->second.get();
    // One warning per name, however often it is asked for; noteUse() also reads this table.
    if (!warned_[name]) {
        warned_[name] = true;
        Log::warning("FontRegistry: font \"" + name + "\" is not available, using \"" + fallback_ + "\"");
    }
    if (auto it = fonts_.find(fallback_); it != fonts_.end() && !it->second->broken)
        return it->second.get();
    for (auto& [other, entry] : fonts_)
        if (!entry->broken)
            return entry.get();
    return nullptr;
}

TTF_Font* FontRegistry::face(const std::string& name, int pixelSize, bool bold)
{
    if (!ttfReady_)
        return nullptr;
    Entry* entry = resolve(name);
    if (!entry)
        return nullptr;
    // Bold comes from the paired face when that is usable; otherwise SDL_ttf thickens the regular
    // one.
    bool synthesiseBold = bold;
    if (bold && !entry->boldName.empty()) {
        auto it = fonts_.find(entry->boldName);
        if (it != fonts_.end() && !it->second->broken) {
            entry = it->second.get();
            synthesiseBold = false;
        }
    }
    pixelSize = std::max(1, pixelSize);
    if (!entry->font) {
        if (entry->data.empty() && !readFile(entry->path, entry->data)) {
            Log::error("FontRegistry: cannot read font file " + entry->path);
            entry->broken = true;
            // The retry ends because each round has marked one more entry as broken, and both
            // resolve() and the bold pairing skip those.
            return face(fallback_ == name ? std::string() : fallback_, pixelSize, bold);
        }
        SDL_RWops* rw = SDL_RWFromConstMem(entry->data.data(), static_cast<int>(entry->data.size()));
        entry->font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (!entry->font) {
            Log::error("FontRegistry: cannot open font " + (entry->path.empty() ? name : entry->path) + ": " +
                       TTF_GetError());
            entry->broken = true;
            return nullptr;
        }
        entry->size = pixelSize;
        TTF_SetFontKerning(entry->font, 1);
        // Light hinting keeps advances close to the outline's, so metrics scale with the size.
        TTF_SetFontHinting(entry->font, TTF_HINTING_LIGHT_SUBPIXEL);
    }
    // Only on a real change, since resizing makes SDL_ttf drop its cached glyphs.
    if (entry->size != pixelSize) {
        TTF_SetFontSize(entry->font, pixelSize);
        entry->size = pixelSize;
    }
    const int style = synthesiseBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (entry->style != style) {
        TTF_SetFontStyle(entry->font, style);
        entry->style = style;
    }
    noteUse(name, bold, *entry);
    return entry->font;
}

void FontRegistry::noteUse(const std::string& name, bool bold, const Entry& entry)
{
    auto& uses = uses_[bold ? 1 : 0];
    // Only the first use of a name at each weight is recorded; later ones leave it as it is.
    if (uses.find(name) != uses.end())
        return;
    std::string source = entry.path;
    // A font given as data has no path, so its registered name, found by comparing entry
    // addresses, stands in as the source.
    if (source.empty())
        for (const auto& [registered, other] : fonts_)
            if (other.get() == &entry)
                source = registered;
    uses[name] = {name, bold, source, warned_.count(name) != 0};
}

std::vector<FontRegistry::Use> FontRegistry::uses() const
{
    std::vector<Use> out;
    for (const auto& uses : uses_)
        for (const auto& [name, use] : uses)
            out.push_back(use);
    // Merges the two weight tables by name, with the regular use ahead of the bold one because
    // false sorts before true.
    std::sort(out.begin(), out.end(), [](const Use& a, const Use& b) { return std::tie(a.name, a.bold) < std::tie(b.name, b.bold); });
    return out;
}

} // namespace engine
