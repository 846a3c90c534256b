#pragma once

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class DelayedCall;
}

// The level documents of the world, read from the levels archive once per run. On mobile
// the packaged archive is copied into application storage once per application version
// and later starts read the copy; the web variant downloads its archive at every start.
class LevelsXMLResources : public std::enable_shared_from_this<LevelsXMLResources> {
public:
    ~LevelsXMLResources();

    // Fills the level table and calls back; a second call is fatal.
    void LoadLevels(std::function<void()> callback);
    // The document of level n (the designer's level in designer mode); fatal when missing.
    pugi::xml_node GetLevelXML(int level);
    // The document of level n of the bonus location, from its own archive; fatal when missing.
    pugi::xml_node GetBonusLevelXML(int level);
    int BonusLevelCount() const { return static_cast<int>(mBonusLevels.size()); }
    // The number in the document's "v" element, 0 without one.
    int GetLevelVersion(int level) const;
    // Replaces or adds one level from UTF-8 XML bytes and schedules a write of the copy.
    void SetNewLevel(const std::string& bytes, int level);
    int LevelCount() const { return static_cast<int>(mLevels.size()); }
    bool HasLevel(int level) const { return mLevels.count(Key(level)) > 0; }

    // Where the stored copy lives in application storage, e.g. "Levels/Levels_1.4.0_.zip".
    static std::string StoredCopyPath();
    // The packaged archive below the application directory.
    static std::string PackagedArchivePath();
    static std::string PackagedBonusArchivePath();
    std::string GetWebLevelsPath() const;
    // The stored copy's URL when fromStorage, else the packaged file's path.
    std::string GetMobLevelsFile(bool fromStorage) const;

private:
    static std::string Key(int level) { return "Level" + std::to_string(level); }
    static int LevelLimit();
    void DeleteOldLevels();
    // Drops, with a warning, every level of the table that the level file check refuses.
    void DropBrokenLevels();
    // Reads an archive into the table; false when it is unreadable (a fatal error for the
    // packaged archive, a rebuild for the stored copy).
    // The packaged archive's bytes go to *packagedBytes when it was read.
    bool LoadMobLevels(bool fromStorage, std::string* packagedBytes = nullptr);
    void LoadWebLevels(std::function<void()> callback);
    // The bytes of a web archive: the asset host's file as the packaged tree keeps it.
    static std::optional<std::string> ReadWebArchive(const std::string& address);
    // The bonus location is seasonal: without its archive the world still plays.
    void ReadBonusLevels(const std::optional<std::string>& bytes, const std::string& where);
    // The levels 1 to the level count of ZIP bytes; false when the bytes are no archive.
    // With onlyMissing, levels already in the table are kept. A packaged level that cannot
    // be read or played is left out, with a warning: the installation is damaged.
    bool ReadLevels(const std::string& bytes, bool onlyMissing = false, bool packaged = false);
    // One line on the error stream: what is wrong and what to do, beside the fatal error.
    static void TellPlayer(const std::string& line);
    static void PackagedLevelDamaged(int level, const std::string& problem);
    // Whether the archive's entries are exactly the level table's, one each.
    bool HoldsExactlyTheTable(const std::string& archiveBytes) const;
    void StoreFirstCopy(const std::string& packagedBytes);
    void InstantStoreLevels();
    void WriteStoredCopy(const std::string& archiveBytes);
    void DelayedStoreLevels();
    void OnLevelsStored();

    std::map<std::string, std::shared_ptr<pugi::xml_document>> mLevels;
    std::map<int, std::shared_ptr<pugi::xml_document>> mBonusLevels;
    std::shared_ptr<pugi::xml_document> mDesignerLevel;
    bool mLoadedOnce = false;
    bool mNeedsStoring = false;
    bool mStoring = false;
    std::shared_ptr<engine::DelayedCall> mStoreWindow;
};
