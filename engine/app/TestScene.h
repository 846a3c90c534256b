#pragma once

#include "engine/display/DisplayObjectContainer.h"

#include <memory>
#include <vector>

namespace engine {

class Application;
class Clock;
class TextField;

// The engine's own showcase: one screen with everything the display engine offers at once
// (nested transforms, each blend mode, atlas images, a mesh through a custom program, a
// render-texture mask, filtered text, a frame clip, per-corner colours, CPU bitmap shapes),
// laid out in cards that follow the stage size. Tapping a card makes it jump.
class TestScene : public DisplayObjectContainer {
public:
    explicit TestScene(std::shared_ptr<Clock> clock);
    // Builds the scene on the application's stage and keeps it laid out on resizes.
    static std::shared_ptr<TestScene> show(Application& app);

    void build(float stageWidth, float stageHeight);
    void layout(float stageWidth, float stageHeight);

private:
    struct Card;
    std::shared_ptr<DisplayObjectContainer> makeCard(const std::string& caption);
    void buildTransforms(DisplayObjectContainer& card);
    void buildBlendModes(DisplayObjectContainer& card);
    void buildAtlas(DisplayObjectContainer& card);
    void buildMesh(DisplayObjectContainer& card);
    void buildMask(DisplayObjectContainer& card);
    void buildText(DisplayObjectContainer& card);
    void buildClip(DisplayObjectContainer& card);
    void buildShapes(DisplayObjectContainer& card);
    void updateStats();

    std::shared_ptr<Clock> clock_;
    std::shared_ptr<DisplayObject> background_;
    std::shared_ptr<TextField> title_;
    std::shared_ptr<TextField> stats_;
    std::vector<std::shared_ptr<DisplayObjectContainer>> cards_;
    std::shared_ptr<class Texture> cardTexture_;
    double statsTime_ = 0;
    int statsFrames_ = 0;
};

} // namespace engine
