#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The fonts text fields can name. A font is TTF data held in memory (embedded in the
// program's asset tree or read once from a font folder); faces are opened from that data
// and resized on demand, so any size costs no extra file access.
class FontRegistry {
public:
    static FontRegistry& instance();

    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;
    ~FontRegistry();

    // Registers (or replaces) a font under a name. Returns false when the data is not a font.
    bool registerFont(const std::string& name, std::vector<unsigned char> ttfData);
    bool registerFile(const std::string& name, const std::string& path);
    // Registers every .ttf below a folder under its file name without extension.
    int registerFolder(const std::string& folder);
    // The face used for bold text of a font; without one, bold is synthesised.
    void setBoldVariant(const std::string& name, const std::string& boldName);
    // Makes a name draw in the first of the faces that is registered: a stand-in for a font
    // the host may not have. Registers nothing and returns false when none of them is.
    bool registerAlias(const std::string& name, const std::vector<std::string>& faces);

    bool has(const std::string& name) const;
    std::vector<std::string> names() const;
    // Used for names that are not registered (a warning is logged once per name).
    void setFallback(const std::string& name) { fallback_ = name; }
    const std::string& fallback() const { return fallback_; }

    // A face of the font at a pixel size, styled bold or not; nullptr when no font at all
    // is usable. The pointer stays valid until the next call for the same font.
    TTF_Font* face(const std::string& name, int pixelSize, bool bold);

    // What drew each font name texts asked for: the face's file (or its registered name when
    // it was given as data), and whether the name was unknown and fell back.
    struct Use {
        std::string name;
        bool bold = false;
        std::string source;
        bool fallback = false;
    };
    std::vector<Use> uses() const;

private:
    FontRegistry();
    struct Entry;
    Entry* resolve(const std::string& name);
    void registerDefaults();

    void noteUse(const std::string& name, bool bold, const Entry& entry);

    std::unordered_map<std::string, std::unique_ptr<Entry>> fonts_;
    std::unordered_map<std::string, std::string> aliases_;
    std::unordered_map<std::string, bool> warned_;
    std::unordered_map<std::string, Use> uses_[2]; // regular, bold
    std::string fallback_ = "Roboto-Regular";
    bool ttfReady_ = false;
};

} // namespace engine
