/*
 * Shows one background image with an optional label and swaps the image's texture when the button
 * state changes. Create is the way in: it constructs the button, adds the children, then starts
 * listening, and the last two steps need a shared_ptr to own the button already. Hit testing and
 * the stage bounds for touches both go through the padded getBounds, so they agree on the button's
 * area. A click leaves as a bubbling event, so any ancestor can listen for it.
 */
#include "Common/PopupsBase/SimpleButton.h"

#include <stdexcept>

#include "Common/Constants/CommonConstants.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

std::shared_ptr<SimpleButton> SimpleButton::Create(std::shared_ptr<engine::Texture> upState,
                                                   std::shared_ptr<engine::Texture> hoverState,
                                                   std::shared_ptr<engine::Texture> downState,
                                                   std::shared_ptr<SimpleButtonTextParams> textParams,
                                                   std::shared_ptr<SimpleButtonScalingParams> scalingParams,
                                                   bool alive, double activeAreaPadding)
{
    auto button = std::make_shared<SimpleButton>(Key{}, std::move(upState), std::move(hoverState),
                                                 std::move(downState), std::move(textParams),
                                                 std::move(scalingParams), alive, activeAreaPadding);
    button->Build();
    button->StartListening();
    return button;
}

namespace {

// Stops a null up texture in the initializer list, since the size, the background and the
// fallbacks for the other states all come from it.
std::shared_ptr<engine::Texture> Required(std::shared_ptr<engine::Texture> texture)
{
    if (!texture) {
        throw std::invalid_argument("Texture cannot be null");
    }
    return texture;
}

} // namespace

SimpleButton::SimpleButton(Key, std::shared_ptr<engine::Texture> upState, std::shared_ptr<engine::Texture> hoverState,
                           std::shared_ptr<engine::Texture> downState,
                           std::shared_ptr<SimpleButtonTextParams> textParams,
                           std::shared_ptr<SimpleButtonScalingParams> scalingParams, bool alive,
                           double activeAreaPadding)
    : ButtonBase(std::move(scalingParams), alive), mUpState(Required(std::move(upState))),
      mTextParams(std::move(textParams)), mActiveAreaPadding(activeAreaPadding)
{
    // Reads mUpState, because the upState parameter was emptied by the move above. With this
    // fallback neither field is null, so EnterState can use both unchecked.
    mHoverState = hoverState ? std::move(hoverState) : mUpState;
    mDownState = downState ? std::move(downState) : mUpState;
}

void SimpleButton::Build()
{
    // Keeps the up texture's size for ever; the other states draw into it.
    mBackground = engine::Image::create(mUpState);
    mWidth = mUpState->frameWidth();
    mHeight = mUpState->frameHeight();
    if (CommonConstants::DEBUG_IMAGE_TEXTURES) {
        mBackground->setBlendMode(engine::BlendMode::NONE);
    }
    addChild(mBackground);
    // Null params or an empty text leave mTextField null, which OnNormalizeCoords has to check.
    // The box size is cut to whole units: a width of 64.9 gives 64.
    if (mTextParams && !mTextParams->Text().empty()) {
        mTextField = TextFieldRoutines::NewDefaultTextField(static_cast<int>(mTextParams->Width()),
                                                            static_cast<int>(mTextParams->Height()),
                                                            mTextParams->Text(), mTextParams->FontSize(),
                                                            static_cast<unsigned>(mTextParams->Color()));
        // Offsets count from the middle of the up texture's frame: a frame 100 wide with OffsetX 5
        // puts the label at x 55.
        mTextField->setX(static_cast<float>(mUpState->frameWidth() / 2 + mTextParams->OffsetX()));
        mTextField->setY(static_cast<float>(mUpState->frameHeight() / 2 + mTextParams->OffsetY()));
        addChild(mTextField);
    }
}

void SimpleButton::EnterState(int state)
{
    mCurrentState = state;
    switch (state) {
    case HOVER_STATE: mBackground->setTexture(mHoverState); break;
    case DOWN_STATE: mBackground->setTexture(mDownState); break;
    // UP_STATE and any value without its own case show the up texture.
    default: mBackground->setTexture(mUpState); break;
    }
    ApplyStateScaling();
}

void SimpleButton::getBounds(const engine::DisplayObject* targetSpace, engine::Rectangle& out,
                             bool includeInvisible) const
{
    engine::DisplayObjectContainer::getBounds(targetSpace, out, includeInvisible);
    // The margin is added after the conversion to targetSpace, so it is in that space's units and
    // does not scale with the button. With padding 5, a box of 100 x 40 at 0, 0 becomes 110 x 50
    // at -5, -5.
    const auto margin = static_cast<float>(mActiveAreaPadding);
    out.setTo(out.x - margin, out.y - margin, out.width + 2 * margin, out.height + 2 * margin);
}

std::shared_ptr<engine::DisplayObject> SimpleButton::hitTest(const engine::Point& localPoint)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    getBounds(this, mHelperRectangle);
    // Returns the button itself, not the image or label under the point, so a touch has one
    // target.
    return mHelperRectangle.contains(localPoint) ? shared_from_this() : nullptr;
}

void SimpleButton::StageBoundsForTouch(engine::Rectangle& out)
{
    getBounds(stage().get(), out);
}

void SimpleButton::Trigger()
{
    dispatchEventWith(engine::Event::TRIGGERED, true);
}

void SimpleButton::OnNormalizeCoords()
{
    NormalizeLogicalPosition();
    CoordinatesNormalization::NormalizeCoords(mBackground);
    if (mTextField) {
        CoordinatesNormalization::NormalizeCoords(mTextField);
    }
}
