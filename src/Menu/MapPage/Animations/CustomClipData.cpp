/*
 * Reads scenery animations from JSON and works out how a layer looks at a given frame. Find copies
 * the matching animation into plain structs, still in file units; Evaluate finds the keyframes
 * around a frame, blends them and scales the positions to map units; ApplyTo puts the result on a
 * display object. Keyframes must stand in rising index order, since Evaluate compares neighbours.
 */
#include "Menu/MapPage/Animations/CustomClipData.h"

#include "engine/display/DisplayObject.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {
constexpr double FILE_UNITS = 3.0;

Frame ReadFrame(const nlohmann::json& node)
{
    Frame frame;
    frame.index = node.value("index", 0);
    frame.duration = node.value("duration", 0);
    frame.exist = node.value("exist", false);
    if (frame.exist) {
        frame.a = node.value("a", 1.0);
        frame.b = node.value("b", 0.0);
        frame.c = node.value("c", 0.0);
        frame.d = node.value("d", 1.0);
        frame.tx = node.value("tx", 0.0);
        frame.ty = node.value("ty", 0.0);
        frame.alpha = node.value("alpha", 1.0);
    }
    return frame;
}
} // namespace

std::string Animation::TextureName(const std::string& layerName)
{
    std::string name = layerName;
    if (const auto hyphen = name.find('-'); hyphen != std::string::npos)
        name[hyphen] = '_';
    return name;
}

std::optional<Animation> Animation::Find(const nlohmann::json& file, const std::string& name)
{
    if (!file.is_object() || !file.contains("animations") || !file["animations"].is_array())
        return std::nullopt;
    for (const auto& node : file["animations"]) {
        if (node.value("Name", std::string()) != name)
            continue;
        Animation animation;
        animation.Name = name;
        animation.total_frames = node.value("total_frames", 0);
        for (const auto& layerNode : node.value("Layers", nlohmann::json::array())) {
            Layer layer;
            // The name becomes a texture name, while PivotSource stays as written because it is a
            // key into the file's pivots.
            layer.Name = TextureName(layerNode.value("Name", std::string()));
            layer.PivotSource = layerNode.value("PivotSource", std::string());
            for (const auto& frameNode : layerNode.value("Frames", nlohmann::json::array()))
                layer.Frames.push_back(ReadFrame(frameNode));
            animation.Layers.push_back(std::move(layer));
        }
        return animation;
    }
    return std::nullopt;
}

void LayerPose::Evaluate(const Layer& layer, int f, LayerPose& out)
{
    out.visible = true;
    const size_t count = layer.Frames.size();
    for (size_t i = 0; i < count; ++i) {
        const Frame& k = layer.Frames[i];
        const Frame* n = i + 1 < count ? &layer.Frames[i + 1] : nullptr;
        if (f == k.index) {
            if (!k.exist) {
                out.visible = false;
                return;
            }
            out.a = k.a;
            out.b = k.b;
            out.c = k.c;
            out.d = k.d;
            out.tx = k.tx / FILE_UNITS;
            out.ty = k.ty / FILE_UNITS;
            out.alpha = k.alpha;
            return;
        }
        if (n && f > k.index && f < n->index) {
            if (!k.exist) {
                out.visible = false;
                return;
            }
            // Keyframes at 10 and 20 with tx 30 and 60 give, at frame 15, t = 0.5 and tx = 45 / 3
            // = 15. The strict test above keeps the divisor from being zero.
            const double t = static_cast<double>(f - k.index) / (n->index - k.index);
            auto lerp = [t](double from, double to) { return from + (to - from) * t; };
            out.a = lerp(k.a, n->a);
            out.b = lerp(k.b, n->b);
            out.c = lerp(k.c, n->c);
            out.d = lerp(k.d, n->d);
            out.tx = lerp(k.tx, n->tx) / FILE_UNITS;
            out.ty = lerp(k.ty, n->ty) / FILE_UNITS;
            out.alpha = lerp(k.alpha, n->alpha);
            return;
        }
        // Past the last keyframe the layer is hidden, so a layer that should last to the end needs
        // a keyframe on the final frame.
        if (!n && f > k.index) {
            out.visible = false;
            return;
        }
    }
}

void LayerPose::ApplyTo(engine::DisplayObject& object) const
{
    object.setVisible(visible);
    if (!visible)
        return;
    // The two skews carry the whole turn, so a rotation left on the object would distort the pose.
    object.setRotation(0);
    // The lengths of the pairs (a, b) and (c, d) are the scales and their angles the skews. A
    // quarter turn, a = 0, b = 1, c = -1, d = 0, gives scales of 1 and both skews of pi / 2.
    // Lengths are never negative, so a mirrored axis shows up in the angle.
    object.setScaleX(static_cast<float>(std::hypot(a, b)));
    object.setScaleY(static_cast<float>(std::hypot(c, d)));
    object.setSkewY(static_cast<float>(std::atan2(b, a)));
    object.setSkewX(static_cast<float>(std::atan2(-c, d)));
    object.setX(static_cast<float>(tx));
    object.setY(static_cast<float>(ty));
    object.setAlpha(static_cast<float>(alpha));
}
