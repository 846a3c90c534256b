#pragma once

#include <memory>
#include <string>

#include "Common/PopupsBase/ButtonBase.h"
#include "Common/PopupsBase/SimpleButtonScalingParams.h"
#include "Common/PopupsBase/SimpleButtonTextParams.h"

namespace engine {
class Image;
class TextField;
class Texture;
}

// The image button of the widget kit: one texture per state, breathing unless still, a
// margin around its hit area, and a bubbling "triggered" event on a release inside.
class SimpleButton : public ButtonBase {
public:
    // Made through Create: the button listens with a handle of itself.
    static std::shared_ptr<SimpleButton> Create(std::shared_ptr<engine::Texture> upState,
                                                std::shared_ptr<engine::Texture> hoverState = nullptr,
                                                std::shared_ptr<engine::Texture> downState = nullptr,
                                                std::shared_ptr<SimpleButtonTextParams> textParams = nullptr,
                                                std::shared_ptr<SimpleButtonScalingParams> scalingParams = nullptr,
                                                bool alive = true, double activeAreaPadding = 5);

    const std::string& Name() const { return mName; }
    void Name(const std::string& value) { mName = value; }

    // The reported size; setting only moves the centre that breathing keeps.
    float width() const override { return mWidth; }
    void setWidth(float value) override { mWidth = value; }
    float height() const override { return mHeight; }
    void setHeight(float value) override { mHeight = value; }

    void getBounds(const engine::DisplayObject* targetSpace, engine::Rectangle& out,
                   bool includeInvisible = false) const override;
    using engine::DisplayObject::getBounds;
    std::shared_ptr<engine::DisplayObject> hitTest(const engine::Point& localPoint) override;

    void OnNormalizeCoords() override;

    const std::shared_ptr<engine::Image>& Background() const { return mBackground; }
    const std::shared_ptr<engine::TextField>& Label() const { return mTextField; }

    struct Key {};
    SimpleButton(Key, std::shared_ptr<engine::Texture> upState, std::shared_ptr<engine::Texture> hoverState,
                 std::shared_ptr<engine::Texture> downState, std::shared_ptr<SimpleButtonTextParams> textParams,
                 std::shared_ptr<SimpleButtonScalingParams> scalingParams, bool alive, double activeAreaPadding);

protected:
    void EnterState(int state) override;
    void StageBoundsForTouch(engine::Rectangle& out) override;
    void Trigger() override;
    float BreathingWidth() const override { return mWidth; }
    float BreathingHeight() const override { return mHeight; }
    bool StateScalesWhenStill() const override { return false; }

private:
    // Children need a handle of this object, so they are added after construction.
    void Build();

    std::shared_ptr<engine::Texture> mUpState;
    std::shared_ptr<engine::Texture> mHoverState;
    std::shared_ptr<engine::Texture> mDownState;
    std::shared_ptr<engine::Image> mBackground;
    std::shared_ptr<engine::TextField> mTextField;
    float mWidth = 0;
    float mHeight = 0;
    std::string mName;
    std::shared_ptr<SimpleButtonTextParams> mTextParams;
    double mActiveAreaPadding;
};
