/*
 * Declares a button whose layout lives in its children: the body holds the size, and the label is
 * placed from it. Callers make it with Create, then set the Name and the callback, while the
 * protected overrides answer to ButtonBase. Label and icons may be null, but body and skin exist
 * from construction on. A new state becomes visible only at the next render, and LastState tells
 * which one was applied last.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Common/PopupsBase/ButtonBase.h"
#include "Common/PopupsBase/TiledButton3IconParams.h"
#include "Common/PopupsBase/TiledButton3ScalingParams.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"

namespace engine {
// Forward declarations are enough, since the class holds these types only through shared_ptr.
class Image;
class TextField;
class Texture;
}
class PopupSkin;
class Scale9Image;

// The stretchable labelled button: a nine-slice body cut into three columns (the end caps
// keep their look at any width), an optional label drawn at a higher resolution than
// shown, up to two icons, and a stored callback that receives the button's Name when set.
class TiledButton3 : public ButtonBase {
public:
    // Fractions of the texture's width where the middle column begins and ends. On a texture 100
    // wide they fall at about 39.2 and 59.5, so some 20 units stretch and the caps keep the rest.
    static constexpr double DEFAULT_LEFT_CUT = 0.3917788286649691;
    static constexpr double DEFAULT_RIGHT_CUT = 0.5947617315387413;

    using TriggerCallback = std::function<void(const std::optional<std::string>& name)>;

    // A missing hover or down texture falls back to the up texture; missing text or icon params
    // leave that part out.
    static std::shared_ptr<TiledButton3> Create(std::shared_ptr<engine::Texture> upTexture,
                                                std::shared_ptr<engine::Texture> hoverTexture = nullptr,
                                                std::shared_ptr<engine::Texture> downTexture = nullptr,
                                                std::shared_ptr<TiledButton3TextParams> textParams = nullptr,
                                                std::shared_ptr<TiledButton3ScalingParams> scalingParams = nullptr,
                                                std::shared_ptr<TiledButton3IconParams> firstIcon = nullptr,
                                                std::shared_ptr<TiledButton3IconParams> secondIcon = nullptr,
                                                bool alive = true, double leftCut = DEFAULT_LEFT_CUT,
                                                double rightCut = DEFAULT_RIGHT_CUT);

    // There is one callback at a time: a new one replaces the old, and an empty one turns the
    // notice off.
    void CallBackOnTriggered(TriggerCallback callback) { mOnTriggered = std::move(callback); }
    const std::optional<std::string>& Name() const { return mName; }
    // Once given, a name can be replaced but not unset.
    void Name(const std::string& value) { mName = value; }

    void SetText(const std::string& text);
    std::optional<std::string> GetText() const;

    float width() const override;
    void setWidth(float value) override;
    float height() const override;
    void setHeight(float value) override;

    void getBounds(const engine::DisplayObject* targetSpace, engine::Rectangle& out,
                   bool includeInvisible = false) const override;
    using engine::DisplayObject::getBounds;
    std::shared_ptr<engine::DisplayObject> hitTest(const engine::Point& localPoint) override;
    void render(engine::Renderer& renderer, float parentAlpha) override;

    void OnNormalizeCoords() override;

    const std::shared_ptr<Scale9Image>& Body() const { return mScale9Image; }
    const std::shared_ptr<PopupSkin>& Skin() const { return mSkin; }
    const std::shared_ptr<engine::TextField>& Label() const { return mTextField; }
    const std::shared_ptr<engine::Image>& FirstIcon() const { return mFirstIconImage; }
    const std::shared_ptr<engine::Image>& SecondIcon() const { return mSecondIconImage; }
    int LastState() const { return mLastState; }

    // The constructor is public because make_shared needs it to be. An object made without Create
    // has no children and is not listening.
    struct Key {};
    TiledButton3(Key, std::shared_ptr<engine::Texture> upTexture, std::shared_ptr<TiledButton3TextParams> textParams,
                 std::shared_ptr<TiledButton3ScalingParams> scalingParams,
                 std::shared_ptr<TiledButton3IconParams> firstIcon, std::shared_ptr<TiledButton3IconParams> secondIcon,
                 bool alive, double leftCut, double rightCut);

protected:
    void StageBoundsForTouch(engine::Rectangle& out) override;
    void Trigger() override;
    float BreathingWidth() const override { return width(); }
    float BreathingHeight() const override { return height(); }
    bool StateScalesWhenStill() const override { return true; }
    void OnReturnComplete() override;

private:
    // Children need a handle of this object, so they are added after construction.
    void Build(std::shared_ptr<engine::Texture> hoverTexture, std::shared_ptr<engine::Texture> downTexture);
    std::shared_ptr<engine::Image> MakeIcon(const TiledButton3IconParams& params);
    void PlaceLabel();

    std::shared_ptr<engine::Texture> mUpTexture;
    std::shared_ptr<engine::Texture> mHoverTexture;
    std::shared_ptr<engine::Texture> mDownTexture;
    // Kept after creation, because the label's offsets and the filters of each state are read from
    // it later.
    std::shared_ptr<TiledButton3TextParams> mButtonTextParams;
    std::shared_ptr<TiledButton3IconParams> mFirstButtonIconParams;
    std::shared_ptr<TiledButton3IconParams> mSecondButtonIconParams;
    std::optional<std::string> mName;
    TriggerCallback mOnTriggered;
    // Made only when mButtonTextParams holds a text, so a non-null field means non-null params
    // too; PlaceLabel and render rely on this.
    std::shared_ptr<engine::TextField> mTextField;
    std::shared_ptr<engine::Image> mFirstIconImage;
    std::shared_ptr<engine::Image> mSecondIconImage;
    std::shared_ptr<Scale9Image> mScale9Image;
    // The same object that mScale9Image draws from. After giving it another texture, call
    // ReadjustTextureOnNextRender on the body.
    std::shared_ptr<PopupSkin> mSkin;
    // Starts as the up state because Build applies the up texture and filters itself.
    int mLastState = UP_STATE;
};
