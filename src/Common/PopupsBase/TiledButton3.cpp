/*
 * Composes a button from a nine-slice body, icons and a label, and lets the body alone decide its
 * size, bounds and touch area. State changes are not shown at once: render compares mCurrentState
 * with mLastState and, when they differ, swaps the texture in the skin along with the label's
 * filters. Resizing goes to the body first and then places the label anew, because the label
 * follows the body's middle. The icons keep the place they got at creation.
 */
#include "Common/PopupsBase/TiledButton3.h"

#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/ImageRoutines.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

std::shared_ptr<TiledButton3> TiledButton3::Create(std::shared_ptr<engine::Texture> upTexture,
                                                   std::shared_ptr<engine::Texture> hoverTexture,
                                                   std::shared_ptr<engine::Texture> downTexture,
                                                   std::shared_ptr<TiledButton3TextParams> textParams,
                                                   std::shared_ptr<TiledButton3ScalingParams> scalingParams,
                                                   std::shared_ptr<TiledButton3IconParams> firstIcon,
                                                   std::shared_ptr<TiledButton3IconParams> secondIcon, bool alive,
                                                   double leftCut, double rightCut)
{
    // The object must be owned by a shared_ptr before Build adds children and StartListening runs.
    // upTexture must not be null, as Build reads its size.
    auto button = std::make_shared<TiledButton3>(Key{}, std::move(upTexture), std::move(textParams),
                                                 std::move(scalingParams), std::move(firstIcon),
                                                 std::move(secondIcon), alive, leftCut, rightCut);
    button->Build(std::move(hoverTexture), std::move(downTexture));
    button->StartListening();
    return button;
}

TiledButton3::TiledButton3(Key, std::shared_ptr<engine::Texture> upTexture,
                           std::shared_ptr<TiledButton3TextParams> textParams,
                           std::shared_ptr<TiledButton3ScalingParams> scalingParams,
                           std::shared_ptr<TiledButton3IconParams> firstIcon,
                           std::shared_ptr<TiledButton3IconParams> secondIcon, bool alive, double leftCut,
                           double rightCut)
    : ButtonBase(std::move(scalingParams), alive), mUpTexture(std::move(upTexture)),
      mButtonTextParams(std::move(textParams)), mFirstButtonIconParams(std::move(firstIcon)),
      mSecondButtonIconParams(std::move(secondIcon))
{
    // The body and the button hold the same skin, which is how render changes the body's picture.
    // The vertical cuts are fixed at one and two thirds; writing 1.0 avoids an integer division,
    // which would give 0 for both.
    mSkin = std::make_shared<PopupSkin>(leftCut, rightCut, 1.0 / 3, 2.0 / 3, mUpTexture);
    mScale9Image = std::make_shared<Scale9Image>(mSkin);
}

void TiledButton3::Build(std::shared_ptr<engine::Texture> hoverTexture, std::shared_ptr<engine::Texture> downTexture)
{
    // Children are drawn in the order they are added: the body first, the icons over it, the label
    // on top.
    addChild(mScale9Image);
    mHoverTexture = hoverTexture ? std::move(hoverTexture) : mUpTexture;
    mDownTexture = downTexture ? std::move(downTexture) : mUpTexture;
    // The body needs its size before PlaceLabel runs, since the label's position is half of it.
    mScale9Image->setWidth(mUpTexture->width());
    mScale9Image->setHeight(mUpTexture->height());
    if (mFirstButtonIconParams) {
        mFirstIconImage = MakeIcon(*mFirstButtonIconParams);
        addChild(mFirstIconImage);
    }
    if (mSecondButtonIconParams) {
        mSecondIconImage = MakeIcon(*mSecondButtonIconParams);
        addChild(mSecondIconImage);
    }
    if (mButtonTextParams && !mButtonTextParams->Text().empty()) {
        // The field is made MaxScale times larger and shown at the inverse scale: a Width of 64 at
        // MaxScale 2 gives a field 128 wide at scale 0.5, which covers 64 again. MaxScale must not
        // be 0, because it is divided by.
        const double maxScale = mButtonTextParams->MaxScale();
        mTextField = TextFieldRoutines::NewDefaultTextField(
            static_cast<int>(mButtonTextParams->Width() * maxScale),
            static_cast<int>(mButtonTextParams->Height() * maxScale), mButtonTextParams->Text(),
            mButtonTextParams->FontSize(), static_cast<unsigned>(mButtonTextParams->Color()), false,
            mButtonTextParams->FontName());
        mTextField->setScale(static_cast<float>(1 / maxScale));
        // Agrees with mLastState, which starts as UP_STATE, so a button that stays up needs no
        // switch on its first render.
        mTextField->setFilters(mButtonTextParams->UpFilters());
        addChild(mTextField);
        PlaceLabel();
    }
}

std::shared_ptr<engine::Image> TiledButton3::MakeIcon(const TiledButton3IconParams& params)
{
    auto icon = ImageRoutines::NewDefaultImage(params.IconTexture());
    // The two sides are set separately, so an icon whose proportions differ from its texture's is
    // stretched.
    icon->setWidth(static_cast<float>(params.Width()));
    icon->setHeight(static_cast<float>(params.Height()));
    icon->setX(static_cast<float>(params.OffsetX()));
    icon->setY(static_cast<float>(params.OffsetY()));
    return icon;
}

void TiledButton3::PlaceLabel()
{
    if (!mTextField) {
        return;
    }
    // A body 200 wide with OffsetX 10 puts the label at x 110. The offsets are read on each call,
    // so a change to the params shows after the next resize.
    mTextField->setX(static_cast<float>(mScale9Image->width() / 2 + mButtonTextParams->OffsetX()));
    mTextField->setY(static_cast<float>(mScale9Image->height() / 2 + mButtonTextParams->OffsetY()));
}

void TiledButton3::SetText(const std::string& text)
{
    // A button created without text has no field, so the new text is dropped here; no label is
    // made for it.
    if (mTextField) {
        mTextField->setText(text);
    }
}

std::optional<std::string> TiledButton3::GetText() const
{
    // Lets the caller tell a button without a label from one whose label is empty.
    if (!mTextField) {
        return std::nullopt;
    }
    return mTextField->text();
}

float TiledButton3::width() const
{
    return mScale9Image->width();
}

void TiledButton3::setWidth(float value)
{
    mScale9Image->setWidth(value);
    PlaceLabel();
}

float TiledButton3::height() const
{
    return mScale9Image->height();
}

void TiledButton3::setHeight(float value)
{
    mScale9Image->setHeight(value);
    PlaceLabel();
}

// Icons or a label reaching past the body do not widen the bounds, and the includeInvisible
// argument is ignored.
void TiledButton3::getBounds(const engine::DisplayObject* targetSpace, engine::Rectangle& out, bool) const
{
    if (targetSpace == this) {
        mScale9Image->getBounds(this, out);
        return;
    }
    mScale9Image->getBounds(targetSpace, out);
}

std::shared_ptr<engine::DisplayObject> TiledButton3::hitTest(const engine::Point& localPoint)
{
    if (!visible() || !touchable()) {
        return nullptr;
    }
    // The body is the touch target.
    const engine::Point inBody(localPoint.x - mScale9Image->x() + mScale9Image->pivotX(),
                               localPoint.y - mScale9Image->y() + mScale9Image->pivotY());
    // The shift above undoes only the body's position and pivot: with the body at x 2 and pivot 0,
    // a point at x 12 is tested at 10. Rotating the body would need a full transformation here.
    return mScale9Image->hitTest(inBody);
}

void TiledButton3::StageBoundsForTouch(engine::Rectangle& out)
{
    mScale9Image->getBounds(stage().get(), out);
}

void TiledButton3::Trigger()
{
    if (!mOnTriggered) {
        return;
    }
    // Copied: the callback may replace itself.
    auto callback = mOnTriggered;
    callback(mName);
}

void TiledButton3::OnReturnComplete()
{
    // A rest point moved through BeginPoint during the return wins.
    setX(mBeginPoint.x);
    setY(mBeginPoint.y);
}

void TiledButton3::render(engine::Renderer& renderer, float parentAlpha)
{
    // Several state changes between two frames cost one switch, and a change undone before the
    // frame costs none.
    if (mCurrentState != mLastState) {
        switch (mCurrentState) {
        case HOVER_STATE:
            mSkin->TextureInstance(mHoverTexture);
            if (mTextField) {
                mTextField->setFilters(mButtonTextParams->OverFilters());
            }
            break;
        case DOWN_STATE:
            mSkin->TextureInstance(mDownTexture);
            if (mTextField) {
                mTextField->setFilters(mButtonTextParams->DownFilters());
            }
            break;
        default:
            mSkin->TextureInstance(mUpTexture);
            if (mTextField) {
                mTextField->setFilters(mButtonTextParams->UpFilters());
            }
            break;
        }
        if (mTextField) {
            mTextField->redraw();
        }
        // Has to come before the container's render below, which draws the body, so that the new
        // texture shows in this same frame.
        mScale9Image->ReadjustTextureOnNextRender();
        mLastState = mCurrentState;
    }
    engine::DisplayObjectContainer::render(renderer, parentAlpha);
}

void TiledButton3::OnNormalizeCoords()
{
    NormalizeLogicalPosition();
    CoordinatesNormalization::NormalizeCoords(mScale9Image);
    if (mTextField) {
        CoordinatesNormalization::NormalizeCoords(mTextField);
    }
}
