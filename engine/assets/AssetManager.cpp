/*
 * Loads queued files and downloads into named textures, atlases, XML documents and JSON objects.
 * loadQueue turns the queue into items; worker threads read, decode and parse them as LoadJobs,
 * while poll on the main thread takes the results strictly in queue order and stores them under
 * the name assetName derives. Atlas descriptions wait until finishLoad, which then ends the load
 * and reports full progress. Only one load runs at a time per manager. Names are the sole key, so
 * a later asset replaces an earlier one of the same kind and name.
 */
#include "engine/assets/AssetManager.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Gpu.h"
#include "engine/storage/PercentEncoding.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, zestrel_fetch_folder, (), {
    const text = new URL("packaged/", document.baseURI).href;
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});
// clang-format on
#endif

namespace engine {

namespace {

// Case matters here: a scheme in capitals is taken for a file path.
bool isAddress(const std::string& s)
{
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

// An http address passes this test too, so loadQueue rules addresses out first.
bool isRelative(const std::string& s) { return !s.empty() && s[0] != '/' && s.rfind("file://", 0) != 0; }

// The path part of an address or path: no query, no fragment.
std::string pathPart(const std::string& source)
{
    const std::size_t cut = source.find_first_of("?#");
    return cut == std::string::npos ? source : source.substr(0, cut);
}

// A dot counts only in the last path part: "img/a.b/pic?v=1.png" is cut to "img/a.b/pic", whose
// last dot lies before the last slash, so there is no extension.
std::string lowerExtension(const std::string& source)
{
    const std::string path = pathPart(source);
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

enum class Kind { Texture, Xml, Json, Unknown };

// The extension decides when it is a known one, and the content is looked at only otherwise: a
// file named a.json that holds XML is still parsed as JSON and fails there.
Kind kindOf(const std::string& source, std::string_view bytes)
{
    const std::string ext = lowerExtension(source);
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "zpx")
        return Kind::Texture;
    if (ext == "xml" || ext == "fnt")
        return Kind::Xml;
    if (ext == "json")
        return Kind::Json;
    // Addresses often carry no extension: look at the content.
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return Kind::Texture;
    if (bytes.substr(0, 3) == std::string_view("\xff\xd8\xff", 3))
        return Kind::Texture;
    // Skips blanks and the bytes of a UTF-8 byte order mark. Empty or all-blank content ends as
    // Unknown.
    const std::size_t first = bytes.find_first_not_of(" \t\r\n\xef\xbb\xbf");
    if (first != std::string::npos) {
        if (bytes[first] == '<')
            return Kind::Xml;
        if (bytes[first] == '{' || bytes[first] == '[')
            return Kind::Json;
    }
    return Kind::Unknown;
}

// One file's reading, decoding and parsing, done on a worker thread; the main thread
// takes the results in queue order.
class LoadJob final : public WorkerPool::Job {
public:
    // For a local file, the path to read; for a download, the bytes.
    std::string path;
    // Filled by readFile or by the download callback. For a picture they outlive run, because
    // processItem hands them on to the texture.
    std::vector<std::uint8_t> bytes;
    std::string source;
    bool mipLevels = false; // whether a power-of-two picture's mip levels are made here too
    float largestDrawnWidth = 0, largestDrawnHeight = 0;

    // From here on the fields are results: run writes them on the worker, and the main thread
    // reads them only after finish has returned true.
    bool failed = false;
    std::string warning;
    Kind kind = Kind::Unknown;
    Texture::Pixels pixels;
    std::shared_ptr<pugi::xml_document> xml;
    bool atlas = false;
    std::shared_ptr<nlohmann::json> json;

protected:
    void run() override
    {
        try {
            // readFile has already recorded the failure, so nothing more is to be done.
            if (!path.empty() && !readFile())
                return;
            const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
            // Stored before decoding starts, since the catch below picks its wording by it.
            kind = kindOf(source, text);
            switch (kind) {
            case Kind::Texture:
                pixels = Texture::decodeForUpload(bytes.data(), bytes.size(), source, mipLevels);
                if (mipLevels && pixels.data)
                    Texture::startAtLevel(pixels, Texture::levelsNeverRead(pixels.width, pixels.height,
                                                                           largestDrawnWidth, largestDrawnHeight));
                break;
            case Kind::Xml: {
                xml = std::make_shared<pugi::xml_document>();
                const pugi::xml_parse_result parsed = xml->load_buffer(bytes.data(), bytes.size());
                if (!parsed) {
                    fail(source + " is not valid XML: " + parsed.description() + " at offset " + std::to_string(parsed.offset));
                    break;
                }
                // The root element, not the file name, tells an atlas description from any other
                // XML.
                atlas = xml->document_element().name() == std::string_view("TextureAtlas");
                break;
            }
            case Kind::Json:
                json = std::make_shared<nlohmann::json>(nlohmann::json::parse(bytes.begin(), bytes.end()));
                break;
            case Kind::Unknown:
                fail(source + " is of no type that can be loaded");
                break;
            }
        } catch (const std::exception& error) {
            // An exception becomes a warning text for the main thread to log, so one broken file
            // does not end the load.
            fail(std::string(kind == Kind::Texture ? "cannot make a texture of " : "") + source +
                 (kind == Kind::Json ? " is not valid JSON: " : ": ") + error.what());
        }
        // Parsed documents no longer need the raw bytes, and finished jobs may wait a while for
        // their turn; shrink_to_fit is there because clear alone keeps the memory.
        if (kind != Kind::Texture) {
            bytes.clear();
            bytes.shrink_to_fit();
        }
    }

private:
    void fail(std::string line)
    {
        failed = true;
        warning = std::move(line);
    }

    bool readFile()
    {
        // Opened at the end, so that tellg gives the size; a file that did not open gets -1.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size >= 0) {
            bytes.resize(static_cast<std::size_t>(size));
            in.seekg(0);
            // An empty file fails this test as well and is reported as unreadable.
            if (size > 0 && in.read(reinterpret_cast<char*>(bytes.data()), size))
                return true;
        }
        fail("cannot read " + path);
        return false;
    }
};

} // namespace

// One queue entry during a load. A local item has its job from the start, a download gets one when
// its response arrives, and a superseded or failed item has none, which processItem takes as
// nothing to do.
struct AssetManager::Item {
    std::string source;
    std::string url; // where a remote item is fetched from, when not its source
    bool remote = false;
    // Set for downloads only; for local files poll asks the job itself.
    bool ready = false;  // bytes are here (or failed)
    bool failed = false;
    // An XML document that a later local file of the same name in this load replaces: it is
    // neither read nor parsed.
    bool superseded = false;
    std::shared_ptr<LoadJob> job;
    HttpRequestHandle request;
};

namespace {

// Narrower than kindOf: only ".xml" in lower case counts, so documents with other endings are
// never skipped as superseded, merely replaced when the later one is stored.
bool endsWithXml(const std::string& source)
{
    const std::string path = source.substr(0, source.find_first_of("?#"));
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".xml") == 0;
}

} // namespace

// For "img/hero.idle.png?v=2" the query goes first, then the folder, then the last extension,
// which leaves "hero.idle". A leading dot is not taken for an extension, so ".cfg" stays whole.
// Percent escapes are not decoded.
std::string AssetManager::assetName(const std::string& pathOrUrl)
{
    std::string path = pathPart(pathOrUrl);
    const std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos)
        path = path.substr(slash + 1);
    const std::size_t dot = path.rfind('.');
    if (dot != std::string::npos && dot > 0)
        path = path.substr(0, dot);
    return path;
}

AssetManager::AssetManager(float scaleFactor, bool useMipMaps)
    : scaleFactor_(scaleFactor), useMipMaps_(useMipMaps), baseFolder_(ZESTREL_ASSET_DIR)
{
#ifdef __EMSCRIPTEN__
    // What the data package leaves out is fetched from packaged/ beside the page.
    char* folder = zestrel_fetch_folder();
    // The script side allocated this text with malloc, so it is freed once it has been copied.
    fetchFolder_ = folder;
    std::free(folder);
#endif
}

// Hooks the manager up to polling and to context events, which the destructor undoes. The listener
// holds a weak pointer: a shared one would keep the manager alive, and the destructor that removes
// the listener would never run.
std::shared_ptr<AssetManager> AssetManager::create(float scaleFactor, bool useMipMaps)
{
    std::shared_ptr<AssetManager> manager(new AssetManager(scaleFactor, useMipMaps));
    MainThreadPoll::add(manager);
    std::weak_ptr<AssetManager> weak = manager;
    manager->contextListener_ = Gpu::instance().addEventListener(Event::CONTEXT_CREATED, [weak](Event&) {
        if (auto self = weak.lock())
            self->onContextCreated();
    });
    return manager;
}

AssetManager::~AssetManager()
{
    // The callbacks hold raw pointers to the items, so the requests are cancelled before the items
    // go.
    for (auto& item : loadItems_)
        item->request.cancel();
    Gpu::instance().removeEventListener(Event::CONTEXT_CREATED, contextListener_);
    MainThreadPoll::remove(this);
    // Takes a load that was still running out of the global count.
    setLoading(false);
}

namespace {
std::atomic<std::size_t> loadsRunning{0};
}

// Counts only real changes of state. Clearing twice, as purgeQueue followed by the destructor
// does, must not lower the unsigned total a second time.
void AssetManager::setLoading(bool loading)
{
    if (loading == loading_)
        return;
    loading_ = loading;
    if (loading)
        ++loadsRunning;
    else
        --loadsRunning;
}

// The number of managers with a load running at this moment.
std::size_t AssetManager::loadingEverywhere()
{
    return loadsRunning.load();
}

// For progress notes that appear only in verbose mode; problems go to Log::warning directly and
// always show.
void AssetManager::log(const std::string& line) const
{
    if (verbose_)
        Log::info("AssetManager: " + line);
}

// Only notes the source. Entries added during a load wait for the next loadQueue, and their order
// decides which of two equal names wins.
void AssetManager::enqueue(const std::string& pathOrUrl) { queue_.push_back(pathOrUrl); }

void AssetManager::enqueue(const std::vector<std::string>& pathsOrUrls)
{
    queue_.insert(queue_.end(), pathsOrUrls.begin(), pathsOrUrls.end());
}

// Starts the load and returns; the results appear over later poll calls. With an empty queue the
// next poll goes straight to finishLoad, so the callback still gets its 1.0.
void AssetManager::loadQueue(ProgressCallback onProgress)
{
    if (loading_)
        throw std::logic_error("AssetManager: loadQueue while a load is running");
    setLoading(true);
    onProgress_ = std::move(onProgress);
    loadItems_.clear();
    pendingAtlases_.clear();
    nextItem_ = 0;
    submitted_ = 0;
    for (std::string& source : queue_) {
        auto item = std::make_unique<Item>();
        item->source = std::move(source);
        item->remote = isAddress(item->source);
        // With a fetch folder set, a relative path that does not exist locally becomes a download.
        // The item keeps its source, so its asset name stays the same.
        if (!item->remote && !fetchFolder_.empty() && isRelative(item->source)) {
            std::error_code error;
            if (!std::filesystem::exists(resolve(item->source), error)) {
                item->remote = true;
                item->url = fetchFolder_ + item->source;
            }
        }
        loadItems_.push_back(std::move(item));
    }
    queue_.clear();
    // A document queued twice (a packaged copy, then the host's) is parsed once, when the
    // later copy is a file at hand; a download may fail, so one before a download still loads.
    for (std::size_t i = 0; i < loadItems_.size(); ++i) {
        Item& earlier = *loadItems_[i];
        if (earlier.remote || !endsWithXml(earlier.source))
            continue;
        const std::string name = assetName(earlier.source);
        // Any later copy will do: of three local files named ui.xml the first two are skipped and
        // the third is loaded. Superseded items stay in the list and count towards progress.
        for (std::size_t j = i + 1; j < loadItems_.size() && !earlier.superseded; ++j) {
            const Item& later = *loadItems_[j];
            std::error_code error;
            earlier.superseded = !later.remote && endsWithXml(later.source) && assetName(later.source) == name
                && std::filesystem::is_regular_file(resolve(later.source), error);
        }
        if (earlier.superseded)
            log("XML \"" + name + "\" from " + earlier.source + " skipped: a later file replaces it");
    }
    // Downloads all start now and run while local files are read.
    for (auto& item : loadItems_) {
        // Without job or request the item costs nothing; poll just steps over it.
        if (item->superseded)
            continue;
        if (item->remote) {
            startItem(*item);
        } else {
            // The settings are copied into the job, so the worker never reads the manager's own
            // fields.
            item->job = std::make_shared<LoadJob>();
            item->job->path = resolve(item->source);
            item->job->source = item->source;
            item->job->mipLevels = useMipMaps_;
            item->job->largestDrawnWidth = largestDrawnWidth_;
            item->job->largestDrawnHeight = largestDrawnHeight_;
        }
    }
    submitAhead();
}

void AssetManager::submitAhead()
{
    // Local files are read and decoded a few ahead of the one the main thread takes, so
    // that decoded pictures do not pile up in memory.
    constexpr std::size_t AHEAD = 6;
    // The window is measured from the item poll needs next: with nextItem_ at 2, items 2 to 7 may
    // be submitted. Because submitted_ only grows during a load, no job is submitted twice.
    submitted_ = std::max(submitted_, nextItem_);
    while (submitted_ < loadItems_.size() && submitted_ < nextItem_ + AHEAD) {
        const Item& item = *loadItems_[submitted_++];
        // Downloads take up room in the window but are submitted by their own callback once the
        // bytes are here.
        if (!item.remote && item.job)
            WorkerPool::shared().submit(item.job);
    }
}

void AssetManager::startItem(Item& item)
{
    if (!http_)
        http_ = HttpClient::shared();
    HttpRequest request;
    request.url = item.url.empty() ? item.source : item.url;
    request.timeoutSeconds = 60;
    Item* target = &item; // owned by loadItems_, which outlives the request or cancels it
    // Captured as values, so the callback needs the item but not the manager.
    const bool mipLevels = useMipMaps_;
    const float drawnWidth = largestDrawnWidth_, drawnHeight = largestDrawnHeight_;
    item.request = http_->send(
        std::move(request),
        [target, mipLevels, drawnWidth, drawnHeight](const HttpResponse& response) {
            // Lets poll move past this item: on success it goes on to wait for the job, on failure
            // there is no job and processItem does nothing.
            target->ready = true;
            if (response.ok()) {
                target->job = std::make_shared<LoadJob>();
                target->job->bytes.assign(response.body.begin(), response.body.end());
                target->job->source = target->source;
                target->job->mipLevels = mipLevels;
                target->job->largestDrawnWidth = drawnWidth;
                target->job->largestDrawnHeight = drawnHeight;
                WorkerPool::shared().submit(target->job);
            } else {
                target->failed = true;
                // A completed response with a bad status shows that status; one that never
                // completed shows the transport error.
                Log::warning("AssetManager: cannot load " + target->source + ": " +
                             (response.completed() ? "status " + std::to_string(response.status) : response.error));
            }
        },
        std::weak_ptr<const void>(weak_from_this()));
}

// Drops the queue and a running load without a final progress report. Assets already stored stay;
// purge removes those too.
void AssetManager::purgeQueue()
{
    queue_.clear();
    // Cancelled before the items are destroyed, since the callbacks write through raw pointers to
    // them.
    for (auto& item : loadItems_)
        item->request.cancel();
    loadItems_.clear();
    pendingAtlases_.clear();
    nextItem_ = 0;
    setLoading(false);
    onProgress_ = nullptr;
}

std::string AssetManager::resolve(const std::string& path) const
{
    std::string p = path.rfind("file://", 0) == 0 ? percentDecode(path.substr(7)) : path;
    if (!p.empty() && p[0] == '/')
        return p;
    return baseFolder_.empty() ? p : baseFolder_ + "/" + p;
}

void AssetManager::processItem(Item& item)
{
    // Failed downloads were logged by their callback, and superseded items have no job.
    if (item.failed || !item.job)
        return;
    LoadJob& job = *item.job;
    if (job.failed) {
        Log::warning("AssetManager: " + job.warning);
    } else {
        const std::string name = assetName(item.source);
        switch (job.kind) {
        case Kind::Texture:
            try {
                // Runs on the main thread, unlike the decoding. The encoded bytes move into the
                // texture along with the pixels.
                addTexture(name, Texture::fromPixels(job.pixels, std::move(job.bytes), scaleFactor_, useMipMaps_, item.source));
                log("texture \"" + name + "\" from " + item.source);
            } catch (const std::exception& error) {
                Log::warning("AssetManager: cannot make a texture of " + item.source + ": " + error.what());
            }
            break;
        case Kind::Xml:
            if (job.atlas) {
                // Made once the whole load is through, when its picture is surely there.
                pendingAtlases_.emplace_back(name, std::move(job.xml));
            } else {
                addXml(name, std::move(job.xml));
                log("XML \"" + name + "\" from " + item.source);
            }
            break;
        case Kind::Json:
            addObject(name, std::move(job.json));
            log("JSON \"" + name + "\" from " + item.source);
            break;
        case Kind::Unknown:
            break;
        }
    }
    // Lets go of the decoded data now rather than at the end of the load.
    item.job.reset();
}

// Builds the atlases, resets the load state and reports 1.0. An atlas that cannot be made is
// logged and dropped, and the others still go through.
void AssetManager::finishLoad()
{
    for (auto& [name, xml] : pendingAtlases_) {
        // The picture is the one the description names, else the one of its own name.
        std::string pictureName = assetName(xml->document_element().attribute("imagePath").as_string());
        // With imagePath "sheet.png" the texture "sheet" is looked up; if that is missing or the
        // attribute is absent, an atlas from ui.xml falls back to the texture "ui". The picture
        // may stem from an earlier load.
        if (pictureName.empty() || !textures_.count(pictureName))
            pictureName = name;
        auto picture = textures_.find(pictureName);
        if (picture == textures_.end()) {
            Log::warning("AssetManager: atlas \"" + name + "\" has no picture \"" + pictureName + "\"");
            continue;
        }
        try {
            addTextureAtlas(name, std::make_shared<TextureAtlas>(picture->second, *xml));
            // Reached only when the atlas was built; after an exception the picture stays
            // available under its own name.
            textures_.erase(pictureName); // now served through the atlas
            log("atlas \"" + name + "\"");
        } catch (const std::exception& error) {
            Log::warning("AssetManager: atlas \"" + name + "\": " + error.what());
        }
    }
    pendingAtlases_.clear();
    loadItems_.clear();
    nextItem_ = 0;
    // Has to come before the callback, or a loadQueue called from there would throw.
    setLoading(false);
    // Moved out first: the callback may start the next load.
    ProgressCallback onProgress = std::move(onProgress_);
    // A moved-from function is in an unspecified state, so it is emptied explicitly.
    onProgress_ = nullptr;
    if (onProgress)
        onProgress(1.0);
}

// Takes finished items from the front of the list and stops at the first that is not ready, or
// when this call's share of local files is used up. Skipped and downloaded items do not count
// against that share.
void AssetManager::poll()
{
    if (!loading_)
        return;
    auto self = shared_from_this(); // a callback may drop the last other holder
    const std::size_t total = loadItems_.size();
    // A stepped (headless) run takes each file in the frame it always did, waiting for its
    // worker if need be; a real-time run never blocks a frame on one.
    const Application* app = Application::current();
    // Without a current application it waits as well, as there is no frame to hold up.
    const bool wait = !app || app->headless();
    int localFiles = 0;
    while (nextItem_ < total && localFiles < filesPerFrame_) {
        Item& item = *loadItems_[nextItem_];
        if (item.remote && !item.ready)
            break; // in queue order: a later file of the same name replaces an earlier one
        if (item.job && !item.job->finish(wait))
            break;
        if (!item.remote && !item.superseded)
            ++localFiles;
        processItem(item);
        ++nextItem_;
        // Each item taken frees a place in the window for another job.
        submitAhead();
        if (nextItem_ < total && onProgress_) {
            // Called through a copy, because purgeQueue inside the callback empties onProgress_
            // while it would still be executing.
            ProgressCallback report = onProgress_;
            // Four items report 0.25, 0.5 and 0.75 here; the 1.0 comes from finishLoad, after the
            // atlases exist.
            report(static_cast<double>(nextItem_) / static_cast<double>(total));
            // After a purge loadItems_ is empty and total is stale, so going on would index past
            // the end.
            if (!loading_)
                return; // purged from inside the callback
        }
    }
    if (nextItem_ >= total)
        finishLoad();
}

// Textures stored directly hide atlas regions of the same name; null when neither has it.
std::shared_ptr<Texture> AssetManager::getTexture(const std::string& name) const
{
    if (auto it = textures_.find(name); it != textures_.end())
        return it->second;
    for (const auto& [atlasName, atlas] : atlases_)
        if (auto texture = atlas->texture(name))
            return texture;
    return nullptr;
}

std::vector<std::string> AssetManager::getTextureNames(const std::string& prefix) const
{
    std::set<std::string> names;
    // In a sorted map names with a common prefix are neighbours: for "walk_" the loop starts at
    // walk_01 and stops at wall. An empty prefix matches every name.
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.rfind(prefix, 0) == 0; ++it)
        names.insert(it->first);
    for (const auto& [atlasName, atlas] : atlases_)
        for (std::string& name : atlas->names(prefix))
            names.insert(std::move(name));
    // The set has removed duplicates and sorted by character, so walk_10 comes before walk_2;
    // numbered frames need leading zeros to come out in order.
    return {names.begin(), names.end()};
}

std::vector<std::shared_ptr<Texture>> AssetManager::getTextures(const std::string& prefix) const
{
    std::vector<std::shared_ptr<Texture>> out;
    for (const std::string& name : getTextureNames(prefix))
        out.push_back(getTexture(name));
    return out;
}

// Null when there is no atlas of that name; the XML and JSON lookups below do the same.
std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const
{
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second;
}

// Atlas descriptions from a load are not found here: they are used up in building the atlas.
std::shared_ptr<const pugi::xml_document> AssetManager::getXml(const std::string& name) const
{
    auto it = xmls_.find(name);
    return it == xmls_.end() ? nullptr : it->second;
}

std::shared_ptr<const nlohmann::json> AssetManager::getObject(const std::string& name) const
{
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second;
}

// Replacing changes only the entry; whoever holds the old texture's shared pointer keeps it.
void AssetManager::addTexture(const std::string& name, std::shared_ptr<Texture> texture)
{
    if (textures_.count(name))
        log("texture \"" + name + "\" replaced");
    textures_[name] = std::move(texture);
}

void AssetManager::addTextureAtlas(const std::string& name, std::shared_ptr<TextureAtlas> atlas)
{
    if (atlases_.count(name))
        log("atlas \"" + name + "\" replaced");
    atlases_[name] = std::move(atlas);
}

void AssetManager::addXml(const std::string& name, std::shared_ptr<pugi::xml_document> xml)
{
    xmls_[name] = std::move(xml);
}

void AssetManager::addObject(const std::string& name, std::shared_ptr<nlohmann::json> object)
{
    objects_[name] = std::move(object);
}

// Unknown names are ignored. An atlas region of the same name is not removed and is what
// getTexture returns from then on.
void AssetManager::removeTexture(const std::string& name) { textures_.erase(name); }

void AssetManager::removeTextureAtlas(const std::string& name) { atlases_.erase(name); }

void AssetManager::removeXml(const std::string& name) { xmls_.erase(name); }

void AssetManager::removeObject(const std::string& name) { objects_.erase(name); }

void AssetManager::purge()
{
    // Comes first, so that no running load can add assets after the maps are cleared.
    purgeQueue();
    textures_.clear();
    atlases_.clear();
    xmls_.clear();
    objects_.clear();
}

void AssetManager::onContextCreated()
{
    // Every root texture of this manager went with the old context; the device has
    // uploaded them again from their sources before telling us.
    std::set<const Texture*> roots;
    // Collected by root in a set, so textures that share one count once: three names over two
    // roots make two lost textures.
    for (const auto& [name, texture] : textures_)
        roots.insert(&texture->root());
    for (const auto& [name, atlas] : atlases_)
        roots.insert(&atlas->texture()->root());
    numLost_ = static_cast<int>(roots.size());
    // A root with a non-zero GL name has been uploaded again.
    numRestored_ = static_cast<int>(std::count_if(roots.begin(), roots.end(),
                                                  [](const Texture* t) { return t->glName() != 0; }));
    if (numLost_ > 0)
        log(std::to_string(numRestored_) + " of " + std::to_string(numLost_) + " textures restored");
    // Sent only when every root is back; a partial restore shows just in the two counters and the
    // verbose log.
    if (numLost_ > 0 && numRestored_ == numLost_)
        dispatchEventWith(TEXTURES_RESTORED);
}

} // namespace engine
