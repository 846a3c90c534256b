/*
 * Turns an atlas description into a sorted map from name to sub-texture, each cut from one shared
 * Texture. Both constructors that take XML end in read(), which checks each SubTexture element,
 * converts its numbers and passes it to addRegion(); the third constructor leaves the map empty
 * for callers to fill. Lookups by name or prefix work on that map alone. An error in read() leaves
 * through the constructor, so a half-filled atlas is not handed out.
 */
#include "engine/render/TextureAtlas.h"

#include <pugixml.hpp>

#include <stdexcept>

namespace engine {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml) : texture_(std::move(texture)) {
    // Tests the member, because the parameter has already been moved from and is empty here.
    if (!texture_) throw std::invalid_argument("texture atlas: no texture");
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
    if (!parsed) throw std::runtime_error(std::string("texture atlas: XML does not parse: ") + parsed.description());
    read(doc);
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const pugi::xml_document& xml) : texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("texture atlas: no texture");
    read(xml);
}

void TextureAtlas::read(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) throw std::runtime_error("texture atlas: no TextureAtlas element");
    // Dividing by the scale turns pixels into points: at scale 2, x="64" width="30" becomes x 32,
    // width 15.
    float scale = texture_->scale();
    for (pugi::xml_node sub : root.children("SubTexture")) {
        // A missing attribute reads as an empty string, so one test covers both a missing and an
        // empty name.
        std::string name = sub.attribute("name").as_string();
        if (name.empty()) throw std::runtime_error("texture atlas: SubTexture without a name");
        if (!sub.attribute("x") || !sub.attribute("y") || !sub.attribute("width") || !sub.attribute("height"))
            throw std::runtime_error("texture atlas: \"" + name + "\" lacks x, y, width or height");
        if (sub.attribute("rotated").as_bool())
            throw std::runtime_error("texture atlas: \"" + name + "\" is rotated, which is not supported");
        Rectangle region(sub.attribute("x").as_float() / scale, sub.attribute("y").as_float() / scale,
                         sub.attribute("width").as_float() / scale, sub.attribute("height").as_float() / scale);
        std::optional<Rectangle> frame;
        // The two sizes decide whether there is a frame; a missing frameX or frameY then counts as
        // 0.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            frame = Rectangle(sub.attribute("frameX").as_float() / scale, sub.attribute("frameY").as_float() / scale,
                              sub.attribute("frameWidth").as_float() / scale,
                              sub.attribute("frameHeight").as_float() / scale);
        }
        // The 0.01 points of slack keep rounding in the divisions from rejecting an entry that
        // ends exactly on the right or bottom edge.
        if (region.x < 0 || region.y < 0 || region.right() > texture_->width() + 0.01f ||
            region.bottom() > texture_->height() + 0.01f)
            throw std::runtime_error("texture atlas: \"" + name + "\" lies outside the atlas picture");
        addRegion(name, region, frame);
    }
}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("texture atlas: no texture");
}

std::shared_ptr<Texture> TextureAtlas::texture(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::textures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names with a common prefix stand side by side in the sorted map, so the walk starts at the
    // first candidate and stops at the first mismatch. Among "coin", "gem1", "gem2" and "hat", the
    // prefix "gem" visits the two gems and ends at "hat". An empty prefix matches every entry.
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::names(const std::string& prefix) const {
    std::vector<std::string> out;
    // The same walk as in textures(), so equal indexes in both results mean the same entry as long
    // as the map is unchanged between the calls.
    for (auto it = entries_.lower_bound(prefix); it != entries_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame) {
    // Of two entries with one name the later wins, also within one XML description.
    entries_[name] = Texture::fromTexture(texture_, region, frame);
}

// An unknown name is ignored, and a texture handed out earlier lives on through its holder's
// pointer.
void TextureAtlas::removeRegion(const std::string& name) { entries_.erase(name); }

} // namespace engine
