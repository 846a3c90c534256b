#include "engine/assets/AssetManager.h"

#include "engine/core/Log.h"
#include "engine/render/Gpu.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace engine {

struct AssetManager::Item {
    std::string source;
    bool remote = false;
    bool ready = false;  // bytes are here (or failed)
    bool failed = false;
    std::string bytes;
    HttpRequestHandle request;
};

namespace {

bool isAddress(const std::string& s)
{
    return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}

// The path part of an address or path: no query, no fragment.
std::string pathPart(const std::string& source)
{
    const std::size_t cut = source.find_first_of("?#");
    return cut == std::string::npos ? source : source.substr(0, cut);
}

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

// File addresses (file://) carry their path percent-encoded.
std::string percentDecode(const std::string& text)
{
    auto hex = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

enum class Kind { Texture, Xml, Json, Unknown };

Kind kindOf(const std::string& source, const std::string& bytes)
{
    const std::string ext = lowerExtension(source);
    if (ext == "png" || ext == "jpg" || ext == "jpeg")
        return Kind::Texture;
    if (ext == "xml" || ext == "fnt")
        return Kind::Xml;
    if (ext == "json")
        return Kind::Json;
    // Addresses often carry no extension: look at the content.
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0)
        return Kind::Texture;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xff\xd8\xff") == 0)
        return Kind::Texture;
    const std::size_t first = bytes.find_first_not_of(" \t\r\n\xef\xbb\xbf");
    if (first != std::string::npos) {
        if (bytes[first] == '<')
            return Kind::Xml;
        if (bytes[first] == '{' || bytes[first] == '[')
            return Kind::Json;
    }
    return Kind::Unknown;
}

} // namespace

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
}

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
    for (auto& item : loadItems_)
        item->request.cancel();
    Gpu::instance().removeEventListener(Event::CONTEXT_CREATED, contextListener_);
    MainThreadPoll::remove(this);
}

void AssetManager::log(const std::string& line) const
{
    if (verbose_)
        Log::info("AssetManager: " + line);
}

void AssetManager::enqueue(const std::string& pathOrUrl) { queue_.push_back(pathOrUrl); }

void AssetManager::enqueue(const std::vector<std::string>& pathsOrUrls)
{
    queue_.insert(queue_.end(), pathsOrUrls.begin(), pathsOrUrls.end());
}

void AssetManager::loadQueue(ProgressCallback onProgress)
{
    if (loading_)
        throw std::logic_error("AssetManager: loadQueue while a load is running");
    loading_ = true;
    onProgress_ = std::move(onProgress);
    loadItems_.clear();
    pendingAtlases_.clear();
    nextItem_ = 0;
    for (std::string& source : queue_) {
        auto item = std::make_unique<Item>();
        item->source = std::move(source);
        item->remote = isAddress(item->source);
        loadItems_.push_back(std::move(item));
    }
    queue_.clear();
    // Downloads all start now and run while local files are read.
    for (auto& item : loadItems_)
        if (item->remote)
            startItem(*item);
}

void AssetManager::startItem(Item& item)
{
    if (!http_)
        http_ = HttpClient::shared();
    HttpRequest request;
    request.url = item.source;
    request.timeoutSeconds = 60;
    Item* target = &item; // owned by loadItems_, which outlives the request or cancels it
    item.request = http_->send(
        std::move(request),
        [target](const HttpResponse& response) {
            target->ready = true;
            if (response.ok()) {
                target->bytes = response.body;
            } else {
                target->failed = true;
                Log::warning("AssetManager: cannot load " + target->source + ": " +
                             (response.completed() ? "status " + std::to_string(response.status) : response.error));
            }
        },
        std::weak_ptr<const void>(weak_from_this()));
}

void AssetManager::purgeQueue()
{
    queue_.clear();
    for (auto& item : loadItems_)
        item->request.cancel();
    loadItems_.clear();
    pendingAtlases_.clear();
    nextItem_ = 0;
    loading_ = false;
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
    if (!item.remote) {
        std::ifstream in(resolve(item.source), std::ios::binary);
        std::stringstream bytes;
        if (in && (bytes << in.rdbuf())) {
            item.bytes = bytes.str();
        } else {
            item.failed = true;
            Log::warning("AssetManager: cannot read " + resolve(item.source));
        }
    }
    if (item.failed)
        return;
    const std::string name = assetName(item.source);
    switch (kindOf(item.source, item.bytes)) {
    case Kind::Texture:
        try {
            std::vector<std::uint8_t> data(item.bytes.begin(), item.bytes.end());
            addTexture(name, Texture::fromBytes(std::move(data), scaleFactor_, useMipMaps_, item.source));
            log("texture \"" + name + "\" from " + item.source);
        } catch (const std::exception& error) {
            Log::warning("AssetManager: cannot make a texture of " + item.source + ": " + error.what());
        }
        break;
    case Kind::Xml: {
        auto document = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result parsed = document->load_buffer(item.bytes.data(), item.bytes.size());
        if (!parsed) {
            Log::warning("AssetManager: " + item.source + " is not valid XML: " + parsed.description() +
                         " at offset " + std::to_string(parsed.offset));
        } else if (document->document_element().name() == std::string("TextureAtlas")) {
            // Made once the whole load is through, when its picture is surely there.
            pendingAtlases_.emplace_back(name, std::move(item.bytes));
        } else {
            addXml(name, std::move(document));
            log("XML \"" + name + "\" from " + item.source);
        }
        break;
    }
    case Kind::Json:
        try {
            addObject(name, std::make_shared<nlohmann::json>(nlohmann::json::parse(item.bytes)));
            log("JSON \"" + name + "\" from " + item.source);
        } catch (const std::exception& error) {
            Log::warning("AssetManager: " + item.source + " is not valid JSON: " + error.what());
        }
        break;
    case Kind::Unknown:
        Log::warning("AssetManager: " + item.source + " is of no type that can be loaded");
        break;
    }
    item.bytes.clear();
    item.bytes.shrink_to_fit();
}

void AssetManager::finishLoad()
{
    for (auto& [name, xml] : pendingAtlases_) {
        // The picture is the one the description names, else the one of its own name.
        pugi::xml_document document;
        document.load_buffer(xml.data(), xml.size());
        std::string pictureName = assetName(document.document_element().attribute("imagePath").as_string());
        if (pictureName.empty() || !textures_.count(pictureName))
            pictureName = name;
        auto picture = textures_.find(pictureName);
        if (picture == textures_.end()) {
            Log::warning("AssetManager: atlas \"" + name + "\" has no picture \"" + pictureName + "\"");
            continue;
        }
        try {
            addTextureAtlas(name, std::make_shared<TextureAtlas>(picture->second, xml));
            textures_.erase(pictureName); // now served through the atlas
            log("atlas \"" + name + "\"");
        } catch (const std::exception& error) {
            Log::warning("AssetManager: atlas \"" + name + "\": " + error.what());
        }
    }
    pendingAtlases_.clear();
    loadItems_.clear();
    nextItem_ = 0;
    loading_ = false;
    // Moved out first: the callback may start the next load.
    ProgressCallback onProgress = std::move(onProgress_);
    onProgress_ = nullptr;
    if (onProgress)
        onProgress(1.0);
}

void AssetManager::poll()
{
    if (!loading_)
        return;
    auto self = shared_from_this(); // a callback may drop the last other holder
    const std::size_t total = loadItems_.size();
    int localFiles = 0;
    while (nextItem_ < total && localFiles < filesPerFrame_) {
        Item& item = *loadItems_[nextItem_];
        if (item.remote && !item.ready)
            break; // in queue order: a later file of the same name replaces an earlier one
        if (!item.remote)
            ++localFiles;
        processItem(item);
        ++nextItem_;
        if (nextItem_ < total && onProgress_) {
            ProgressCallback report = onProgress_;
            report(static_cast<double>(nextItem_) / static_cast<double>(total));
            if (!loading_)
                return; // purged from inside the callback
        }
    }
    if (nextItem_ >= total)
        finishLoad();
}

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
    for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.rfind(prefix, 0) == 0; ++it)
        names.insert(it->first);
    for (const auto& [atlasName, atlas] : atlases_)
        for (std::string& name : atlas->names(prefix))
            names.insert(std::move(name));
    return {names.begin(), names.end()};
}

std::vector<std::shared_ptr<Texture>> AssetManager::getTextures(const std::string& prefix) const
{
    std::vector<std::shared_ptr<Texture>> out;
    for (const std::string& name : getTextureNames(prefix))
        out.push_back(getTexture(name));
    return out;
}

std::shared_ptr<TextureAtlas> AssetManager::getTextureAtlas(const std::string& name) const
{
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second;
}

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

void AssetManager::removeTexture(const std::string& name) { textures_.erase(name); }

void AssetManager::removeTextureAtlas(const std::string& name) { atlases_.erase(name); }

void AssetManager::removeXml(const std::string& name) { xmls_.erase(name); }

void AssetManager::removeObject(const std::string& name) { objects_.erase(name); }

void AssetManager::purge()
{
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
    for (const auto& [name, texture] : textures_)
        roots.insert(&texture->root());
    for (const auto& [name, atlas] : atlases_)
        roots.insert(&atlas->texture()->root());
    numLost_ = static_cast<int>(roots.size());
    numRestored_ = static_cast<int>(std::count_if(roots.begin(), roots.end(),
                                                  [](const Texture* t) { return t->glName() != 0; }));
    if (numLost_ > 0)
        log(std::to_string(numRestored_) + " of " + std::to_string(numLost_) + " textures restored");
    if (numLost_ > 0 && numRestored_ == numLost_)
        dispatchEventWith(TEXTURES_RESTORED);
}

} // namespace engine
