/*
 * Loads the level files from ZIP archives into a table of parsed XML documents, hands out their
 * root nodes and, on mobile, keeps a stored copy of the table. On mobile LoadLevels prefers the
 * stored copy, fills its gaps from the packaged archive, and falls back to the packaged one alone
 * when the copy is absent or unreadable. On the web the archive is read from the packaged tree and
 * no copy is written. Bonus levels live in a separate table. Levels set later pass through
 * SetNewLevel, which replaces the entry and rewrites the copy, grouping writes that come close
 * together.
 */
#include "Common/Resources/LevelsXMLResources.h"

#include "Common/AssetLoader/UpdateAssets.h"
#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/LevelData/LevelFileCheck.h"
#include "Common/Resources/ConstantsResources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/DelayedCall.h"
#include "engine/archive/ZipArchive.h"
#include "engine/archive/ZipWriter.h"
#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/StorageDirectories.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Gives nothing when the file cannot be opened or reading breaks; an empty file gives an empty
// string, which then fails as an archive.
std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the archive's bytes unchanged on platforms that translate line ends.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        return std::nullopt;
    return bytes.str();
}

// Collects what pugixml saves in memory; it appends because one save may call write several times.
class StringWriter : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

} // namespace

// Cancels the pending end of the store window, as there is no object left for it to act on.
LevelsXMLResources::~LevelsXMLResources()
{
    if (mStoreWindow)
        mStoreWindow->cancel();
}

// Without parameters the limit is 0, and ReadLevels then takes no level from any archive.
int LevelsXMLResources::LevelLimit()
{
    const auto parameters = ZestrelGame::CommonParametersInstance();
    return parameters ? parameters->NumberOfLevels() : 0;
}

// The running version is part of the name, so a copy stored under another version is not found and
// LoadLevels starts again from the packaged archive.
std::string LevelsXMLResources::StoredCopyPath()
{
    return "Levels/Levels_" + UpdateAssets::RunningVersion() + "_.zip";
}

namespace {

std::string PackagedPath(const std::string& archive)
{
    const std::string folder = StartParams::IsLocalBuild() ? "Shared/Audiences/Local/" : "Shared/Audiences/Production/";
    return (engine::StorageDirectories::applicationDirectory() / (folder + archive)).string();
}

const std::string BONUS_ARCHIVE = "BonusLevels.zip";

} // namespace

std::string LevelsXMLResources::PackagedArchivePath()
{
    return PackagedPath("Levels.zip");
}

std::string LevelsXMLResources::PackagedBonusArchivePath()
{
    return PackagedPath(BONUS_ARCHIVE);
}

std::string LevelsXMLResources::GetMobLevelsFile(bool fromStorage) const
{
    if (!ZestrelGame::IsMobile())
        UtilFunctions::FatalError("LevelsXMLResources::GetMobLevelsPath - is web");
    return fromStorage ? engine::FileStore::applicationStorage().fileUrl(StoredCopyPath()) : PackagedArchivePath();
}

std::string LevelsXMLResources::GetWebLevelsPath() const
{
    if (ZestrelGame::IsMobile())
        UtilFunctions::FatalError("LevelsXMLResources::GetWebLevelsPath - is mobile");
    if (StartParams::IsLocalBuild())
        return "Shared/Audiences/Local/Levels.zip";
    // The file name follows the audience folder directly, so that folder has to end with a slash.
    return StartParams::XMLsAssetsURL() + "Shared/Audiences/"
        + StartParams::AudienceFolder("LevelsXMLResources::LoadLevels - unknown environment") + "Levels.zip";
}

// May run once per object; a second call is fatal. On both platforms the callback runs before this
// method returns, after levels and bonus levels are in place.
void LevelsXMLResources::LoadLevels(std::function<void()> callback)
{
    if (mLoadedOnce)
        UtilFunctions::FatalError("LevelsManager::LoadLevels - levels are already loaded");
    mLoadedOnce = true;
    if (!ZestrelGame::IsMobile()) {
        LoadWebLevels(std::move(callback));
        return;
    }
    const engine::FileStore storage = engine::FileStore::applicationStorage();
    bool fromCopy = false;
    try {
        // An exception from storage leaves fromCopy false, so an unreadable copy leads to the
        // packaged archive and not to a failed start.
        fromCopy = storage.exists(StoredCopyPath()) && LoadMobLevels(true);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("LevelsXMLResources: the stored levels cannot be read: ") + error.what());
    }
    if (fromCopy) {
        // A copy made before the packaged archive gained levels (a higher level count, a
        // cut-short build) gets them added, and a level of the copy that the game cannot
        // play is taken again from the packaged archive; the copy's other levels are kept.
        DropBrokenLevels();
        const auto packaged = ReadWholeFile(PackagedArchivePath());
        // Counted after the broken levels were dropped, so their replacements count as gains too.
        // If 97 of 100 levels remain and the packaged archive supplies 3, the count rises from 97
        // to 100 and the copy is rewritten; with no gain the file is left as it is.
        const int before = LevelCount();
        if (packaged && ReadLevels(*packaged, true, true) && LevelCount() > before) {
            engine::Log::info("LevelsXMLResources: the stored levels lacked " + std::to_string(LevelCount() - before) +
                " packaged levels; the copy is rebuilt");
            InstantStoreLevels();
        }
    } else {
        // An attempt on the copy that broke off may have left levels in the table, so it is
        // emptied before the packaged ones are read.
        mLevels.clear();
        DeleteOldLevels();
        std::string packaged;
        // The archive's bytes are handed out as well, so StoreFirstCopy can write them again
        // without packing the levels anew.
        LoadMobLevels(false, &packaged);
        StoreFirstCopy(packaged);
    }
    ReadBonusLevels(ReadWholeFile(PackagedBonusArchivePath()), PackagedBonusArchivePath());
    if (callback)
        callback();
}

void LevelsXMLResources::DropBrokenLevels()
{
    // erase returns the entry after the removed one, so the loop steps forward itself only for
    // levels it keeps.
    for (auto entry = mLevels.begin(); entry != mLevels.end();) {
        const std::string problem = LevelFileCheck::Problem(entry->second->document_element());
        if (problem.empty()) {
            ++entry;
            continue;
        }
        engine::Log::warning("LevelsXMLResources: " + entry->first + ".xml of the stored levels " + GetMobLevelsFile(true) +
            " cannot be played (" + problem + "); it is taken again from the packaged archive");
        entry = mLevels.erase(entry);
    }
}

void LevelsXMLResources::ReadBonusLevels(const std::optional<std::string>& bytes, const std::string& where)
{
    mBonusLevels.clear();
    std::string error;
    // Missing bytes and an unreadable archive both end as null; the game goes on without bonus
    // levels.
    const auto archive = bytes ? engine::ZipArchive::openMemory(*bytes, &error) : nullptr;
    if (!archive) {
        engine::Log::warning("LevelsXMLResources: no bonus levels, " + where + " cannot be read");
        return;
    }
    // There is no count to go by, so the first number that cannot be read ends the loop: with
    // entries 1, 2 and 4, level 4 is not loaded. A level with broken XML is skipped and does not
    // end it.
    for (int level = 1;; ++level) {
        const auto text = archive->read(Key(level) + ".xml");
        if (!text)
            break;
        auto document = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result parsed = document->load_buffer(text->data(), text->size());
        if (!parsed) {
            engine::Log::warning("LevelsXMLResources: bonus " + Key(level) + ".xml is not well-formed XML: " + parsed.description());
            continue;
        }
        mBonusLevels[level] = document;
    }
}

void LevelsXMLResources::DeleteOldLevels()
{
    try {
        // The whole folder goes, with the copies of all versions in it; StoreFirstCopy writes the
        // new one afterwards.
        engine::FileStore::applicationStorage().deleteDirectory("Levels");
    } catch (const std::exception&) {
        // Old copies that cannot be deleted do no harm.
    }
}

// The two sources fail differently: a bad stored copy returns false so the caller can fall back,
// while a bad packaged archive is fatal because nothing is left to fall back on.
bool LevelsXMLResources::LoadMobLevels(bool fromStorage, std::string* packagedBytes)
{
    std::optional<std::string> bytes;
    if (fromStorage) {
        const auto data = engine::FileStore::applicationStorage().readFile(StoredCopyPath());
        if (data)
            bytes = std::string(data->begin(), data->end());
    } else {
        bytes = ReadWholeFile(PackagedArchivePath());
    }
    // The last argument turns on the playability check for packaged levels; those of the copy are
    // checked by DropBrokenLevels afterwards.
    if (bytes && ReadLevels(*bytes, false, !fromStorage)) {
        // The bytes can be moved away now, since load_buffer gave each parsed document its own
        // copy of the text.
        if (packagedBytes && !fromStorage)
            *packagedBytes = std::move(*bytes);
        return true;
    }
    if (fromStorage) {
        engine::Log::warning("LevelsXMLResources: the stored levels " + GetMobLevelsFile(true) +
            " are not a readable archive; they are rebuilt from the packaged archive");
        mLevels.clear();
        return false;
    }
    TellPlayer("the game's levels archive " + GetMobLevelsFile(false) +
        (bytes ? " is damaged (not a readable ZIP archive)" : " is missing or cannot be read") + "; reinstall the game");
    UtilFunctions::FatalError("LoadMobLevels - Levels zip file cannot be opened: " + GetMobLevelsFile(false));
}

void LevelsXMLResources::TellPlayer(const std::string& line)
{
    // The crash log keeps the fatal error's own text, and may not be saved at all (a full
    // disk): the one who started the game reads what is wrong and what to do here.
    engine::Log::error("zestrel: " + line);
}

void LevelsXMLResources::PackagedLevelDamaged(int level, const std::string& problem)
{
    // The level is left out, so the others still play; it has no other copy to be taken from.
    engine::Log::warning("zestrel: level " + std::to_string(level) + " of the game's levels archive " + PackagedArchivePath() +
        " is damaged (" + problem + "); reinstall the game");
}

void LevelsXMLResources::LoadWebLevels(std::function<void()> callback)
{
    const std::string address = GetWebLevelsPath();
    // The object must be owned by a shared_ptr; otherwise the weak pointer is empty and the
    // handler returns without reading levels or calling back.
    std::weak_ptr<LevelsXMLResources> self = weak_from_this();
    auto arrived = [self, address, callback = std::move(callback)](bool ok, const std::string& bytes) {
        const auto levels = self.lock();
        if (!levels)
            return;
        if (!ok || !levels->ReadLevels(bytes))
            UtilFunctions::FatalError("LoadWebLevels - Levels zip file cannot be loaded: " + address);
        if (callback)
            callback();
    };
    // The desktop build reads the asset host's archive from the packaged tree's web folder
    // (a local build: beside the page, the application directory); the packaged tree
    // holds the default audience only.
    const auto levels = ReadWebArchive(address);
    if (levels) {
        // Swaps the file name after the last slash: "Shared/Audiences/Local/Levels.zip" becomes
        // "Shared/Audiences/Local/BonusLevels.zip".
        const std::string bonusAddress = address.substr(0, address.rfind('/') + 1) + BONUS_ARCHIVE;
        ReadBonusLevels(ReadWebArchive(bonusAddress), bonusAddress);
    }
    // Called last, so the bonus levels are already there when the callback runs. A missing archive
    // arrives as false with an empty string and is fatal.
    arrived(levels.has_value(), levels.value_or(std::string()));
}

std::optional<std::string> LevelsXMLResources::ReadWebArchive(const std::string& address)
{
    const auto folder = engine::StorageDirectories::applicationDirectory();
    std::vector<std::filesystem::path> candidates;
    if (StartParams::IsLocalBuild()) {
        candidates.push_back(folder / address);
    } else {
        const std::string base = StartParams::XMLsAssetsURL();
        // The address was built by GetWebLevelsPath with this same base in front, so cutting off
        // its length leaves the path inside the web folder.
        const std::string relative = address.substr(base.size());
        candidates.push_back(folder / ConstantsResources::WEB_ASSET_FOLDER / relative);
        // ".../<environment>/<audience>/<archive>": the audience is the last folder.
        const auto name = relative.rfind('/');
        // "Shared/Audiences/A/B/Levels.zip" gives the folder "Shared/Audiences/A/B", and the
        // second candidate becomes "Shared/Audiences/A/Def/Levels.zip". Without a slash in the
        // folder there is no second candidate.
        const std::string audienceFolder = relative.substr(0, name == std::string::npos ? 0 : name);
        const auto slash = audienceFolder.rfind('/');
        if (slash != std::string::npos)
            candidates.push_back(folder / ConstantsResources::WEB_ASSET_FOLDER /
                (audienceFolder.substr(0, slash + 1) + "Def" + relative.substr(name)));
    }
    // The first readable file wins, so the audience's own archive goes before the default one.
    for (const auto& candidate : candidates)
        if (auto bytes = ReadWholeFile(candidate.string()))
            return bytes;
    return std::nullopt;
}

// Returns false just when the archive cannot be opened; levels that are absent or broken are
// skipped and the result is still true. Entries numbered above LevelLimit are ignored. With
// onlyMissing, levels already in the table stay untouched.
bool LevelsXMLResources::ReadLevels(const std::string& bytes, bool onlyMissing, bool packaged)
{
    std::string error;
    const auto archive = engine::ZipArchive::openMemory(bytes, &error);
    if (!archive)
        return false;
    const auto names = archive->names();
    const int count = LevelLimit();
    for (int level = 1; level <= count; ++level) {
        const std::string name = Key(level) + ".xml";
        if (onlyMissing && HasLevel(level))
            continue;
        // Looking at the names first separates a level the archive does not have, which is passed
        // over silently, from one whose entry is damaged, which is reported when packaged.
        if (std::find(names.begin(), names.end(), name) == names.end())
            continue;
        const auto text = archive->read(name);
        if (!text) {
            if (packaged)
                PackagedLevelDamaged(level, "its entry cannot be read");
            continue;
        }
        auto document = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result parsed = document->load_buffer(text->data(), text->size());
        if (!parsed) {
            if (packaged)
                PackagedLevelDamaged(level, std::string("not well-formed XML: ") + parsed.description());
            else
                engine::Log::warning("LevelsXMLResources: " + name + " is not well-formed XML: " + parsed.description());
            continue;
        }
        // The stored levels are checked by the caller, which takes the packaged level instead.
        if (packaged) {
            if (const std::string problem = LevelFileCheck::Problem(document->document_element()); !problem.empty()) {
                PackagedLevelDamaged(level, problem);
                continue;
            }
        }
        // Reached after all checks, so a level that fails leaves an earlier entry under the same
        // key in place.
        mLevels[Key(level)] = document;
    }
    return true;
}

// Equal counts plus every name found in the table mean that nothing was skipped and nothing extra
// is packed. An archive of 100 levels with one broken leaves 99 in the table, so it is not reused
// as the copy.
bool LevelsXMLResources::HoldsExactlyTheTable(const std::string& archiveBytes) const
{
    const auto archive = engine::ZipArchive::openMemory(archiveBytes);
    if (!archive)
        return false;
    const auto names = archive->names();
    if (names.size() != mLevels.size())
        return false;
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        // The length test rejects a bare ".xml", and the last four characters are cut off to get
        // the table's key.
        return name.size() > 4 && name.ends_with(".xml") && mLevels.count(name.substr(0, name.size() - 4)) > 0;
    });
}

void LevelsXMLResources::StoreFirstCopy(const std::string& packagedBytes)
{
    // An archive holding just the table's levels, all well-formed, already is the copy:
    // deflating the same documents again would cost the start a good part of its time.
    if (HoldsExactlyTheTable(packagedBytes))
        WriteStoredCopy(packagedBytes);
    else
        InstantStoreLevels();
}

void LevelsXMLResources::InstantStoreLevels()
{
    // Packs the table as it stands in memory, so levels dropped earlier are absent and replaced
    // ones go in with their new content.
    engine::ZipWriter writer;
    for (const auto& [key, document] : mLevels) {
        StringWriter text;
        document->save(text, "  ", pugi::format_default, pugi::encoding_utf8);
        writer.add(key + ".xml", std::move(text.text));
    }
    WriteStoredCopy(writer.toBytes());
}

void LevelsXMLResources::WriteStoredCopy(const std::string& archiveBytes)
{
    bool written = false;
    // This reason stays when the bytes are empty, since no write is tried then; an exception
    // replaces it.
    std::string why = "nothing to write";
    try {
        if (!archiveBytes.empty()) {
            const engine::FileStore storage = engine::FileStore::applicationStorage();
            // Through a flushed temporary file, so a cut-short write leaves the previous
            // copy whole.
            storage.writeFile(StoredCopyPath(), std::string_view(archiveBytes));
            written = true;
        }
    } catch (const std::exception& error) {
        // Reported below, with the file's URL, as every failed write is.
        why = error.what();
    }
    if (!written) {
        const auto folder = engine::StorageDirectories::applicationStorageDirectory();
        std::error_code error;
        // The folder may not exist yet, so its parent is asked for the free space instead. Both
        // calls report through the error code and do not throw; if the space is unknown, the
        // general message is used. An archive of 900 KB needs 1800 KB free. The size shown is
        // rounded up: 1025 bytes read as 2 KB.
        const auto space = std::filesystem::space(std::filesystem::exists(folder, error) ? folder : folder.parent_path(), error);
        // The copy and its temporary file side by side.
        if (!error && !archiveBytes.empty() && space.available < 2 * archiveBytes.size())
            TellPlayer("the disk is full: the game's levels (" + std::to_string((archiveBytes.size() + 1023) / 1024) +
                " KB) cannot be saved in " + folder.string() + " (" + std::to_string(space.available / 1024) +
                " KB free); free some space and start the game again");
        else
            TellPlayer("the game's levels cannot be saved in " + folder.string() + " (" + why +
                "); make that folder writable and start the game again");
        UtilFunctions::FatalError("InstantStoreLevels - Levels zip file cannot be created: " + GetMobLevelsFile(true));
    }
}

pugi::xml_node LevelsXMLResources::GetLevelXML(int level)
{
    // The designer has a single level, so the number is ignored. Its XML is parsed on the first
    // call and the document is kept in a member, because the returned node is a handle into it.
    if (ZestrelGame::IsLevelDesigner()) {
        if (!mDesignerLevel) {
            mDesignerLevel = std::make_shared<pugi::xml_document>();
            mDesignerLevel->load_string(ZestrelGame::GetLevelDesignerXML().c_str());
        }
        return mDesignerLevel->document_element();
    }
    // The node points into the table's document, so it should not be kept across a SetNewLevel for
    // the same level, which replaces that document.
    const auto found = mLevels.find(Key(level));
    if (found == mLevels.end())
        UtilFunctions::FatalError("Needed XML not exist: " + std::to_string(level));
    return found->second->document_element();
}

pugi::xml_node LevelsXMLResources::GetBonusLevelXML(int level)
{
    const auto found = mBonusLevels.find(level);
    if (found == mBonusLevels.end())
        UtilFunctions::FatalError("Needed bonus XML not exist: " + std::to_string(level));
    return found->second->document_element();
}

// Gives 0 for a level not in the table, for one without a "v" element, and for a "v" that holds no
// number.
int LevelsXMLResources::GetLevelVersion(int level) const
{
    const auto found = mLevels.find(Key(level));
    if (found == mLevels.end())
        return 0;
    const pugi::xml_node version = found->second->document_element().child("v");
    return version ? version.text().as_int() : 0;
}

void LevelsXMLResources::SetNewLevel(const std::string& bytes, int level)
{
    if (!ZestrelGame::IsMobile())
        UtilFunctions::FatalError("LevelsXMLResources::SetNewLevel - only for mobile");
    auto document = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result parsed = document->load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        // A broken download must not replace a good level.
        engine::Log::warning("LevelsXMLResources: the new level " + std::to_string(level) +
            " is not well-formed XML: " + parsed.description());
        return;
    }
    if (const std::string problem = LevelFileCheck::Problem(document->document_element()); !problem.empty()) {
        engine::Log::warning("LevelsXMLResources: the new level " + std::to_string(level) + " cannot be played (" +
            problem + "); the level keeps its old file");
        return;
    }
    // The table changes at once, so GetLevelXML returns the new level even before the copy is
    // written.
    mLevels[Key(level)] = document;
    mNeedsStoring = true;
    // While a store window is open the flag alone is set, and OnLevelsStored picks it up at the
    // end.
    if (!mStoring)
        DelayedStoreLevels();
}

// Writes the copy at once, then keeps a window open in which further levels just gather. If one
// level arrives and two more follow within the window, there are two writes: the first level
// immediately, the other two together when the window ends.
void LevelsXMLResources::DelayedStoreLevels()
{
    if (mStoring)
        UtilFunctions::FatalError("LevelsXMLResources::DelayedStoreLevels - is in storing levels");
    mStoring = true;
    // Cleared before the write, so a level set during the window raises it again and is not
    // missed.
    mNeedsStoring = false;
    InstantStoreLevels();
    const auto clock = ZestrelGame::RootClock();
    // Without a clock the window closes immediately; the flag was just cleared, so this does not
    // start another write.
    if (!clock) {
        OnLevelsStored();
        return;
    }
    // A weak pointer keeps the pending call from prolonging the object's life.
    std::weak_ptr<LevelsXMLResources> self = weak_from_this();
    mStoreWindow = clock->delayCall(
        [self] {
            if (const auto levels = self.lock())
                levels->OnLevelsStored();
        },
        1.0);
}

void LevelsXMLResources::OnLevelsStored()
{
    // The order matters: the old handle is dropped and mStoring cleared before DelayedStoreLevels,
    // which is fatal while mStoring is set and puts a new handle in mStoreWindow.
    mStoreWindow.reset();
    mStoring = false;
    if (mNeedsStoring)
        DelayedStoreLevels();
}
