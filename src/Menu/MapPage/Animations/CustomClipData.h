#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
struct Matrix;
class DisplayObject;
}

// One keyframe of a scenery layer, in file units (three to a map unit).
struct Frame {
    int index = 0;
    int duration = 0;
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, alpha = 1;
    bool exist = false;
};

struct Layer {
    std::string Name;
    std::string PivotSource;
    std::vector<Frame> Frames;
};

struct Animation {
    std::string Name;
    int total_frames = 0;
    std::vector<Layer> Layers;

    // The first animation of the file of that name; none when the file has none.
    static std::optional<Animation> Find(const nlohmann::json& file, const std::string& name);
    // The first hyphen of a layer name stands for an underscore.
    static std::string TextureName(const std::string& layerName);
};

// A layer's look at one frame: hidden, or a matrix (map units) and an opacity.
struct LayerPose {
    bool visible = true;
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, alpha = 1;

    static void Evaluate(const Layer& layer, int frame, LayerPose& out);
    // Puts the matrix on a display object as its scale, skew and position.
    void ApplyTo(engine::DisplayObject& object) const;
};
