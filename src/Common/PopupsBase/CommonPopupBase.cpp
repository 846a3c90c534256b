/*
 * Draws a fixed-size wooden popup from tiled pieces and fits it to the stage. Build adds the
 * gradient, the planks, a container for the edge pieces, the corners and last the close button,
 * and that order decides what covers what. Later OnResize picks one uniform scale for the whole
 * popup and calls AlignToStageCenter, which reads that scale back. The public size and overflow
 * fields feed both, so a change to them shows in the placement only after another call.
 */
#include "Common/PopupsBase/CommonPopupBase.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/Popup.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Utils/MaskedImage.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr float PLANK_WIDTH = 47;
constexpr float PLANK_LENGTH = 132;
constexpr float HALF_PLANK = 66;

// A frame piece showing only the middle 90 % of its texture across, at its full size.
std::shared_ptr<engine::Image> FramePiece(const std::shared_ptr<engine::Texture>& texture)
{
    auto piece = std::make_shared<engine::Image>(texture);
    piece->setTexCoords(0, 0.05f, 0);
    piece->setTexCoords(1, 0.95f, 0);
    piece->setTexCoords(2, 0.05f, 1);
    piece->setTexCoords(3, 0.95f, 1);
    return piece;
}

} // namespace

CommonPopupBase::CommonPopupBase(float width, float height, const std::optional<PopupCloseButtonParams>& closeButton)
    : pop_up_width(width), pop_up_height(height),
      mCloseParams(closeButton ? std::make_unique<PopupCloseButtonParams>(*closeButton) : nullptr)
{
}

// Defined here, where PopupCloseButtonParams is complete: the header only forward-declares it, and
// unique_ptr cannot delete an incomplete type.
CommonPopupBase::~CommonPopupBase() = default;

void CommonPopupBase::Build()
{
    const float w = pop_up_width;
    const float h = pop_up_height;
    auto gradient = PopupRoutines::NewImage("wooden_bg_gradient");
    gradient->setX(10);
    gradient->setY(10);
    gradient->setWidth(w - 20);
    gradient->setHeight(h - 20);
    addChild(gradient);

    const auto plank = PopupRoutines::Texture("wooden_bg_piece");
    int column = 0;
    // Planks fill the area inside a margin of 10 on each side. A popup 200 wide gets columns of
    // 47, 47, 47 and 39, the last one cut to fit.
    for (float x = 10; x < w - 10; ++column) {
        const float columnWidth = std::min(PLANK_WIDTH, w - 10 - x);
        bool half = column % 2 == 1;
        // With a height of 300, an even column has pieces at y 10, 141.5 and 273, and an odd one
        // at 10, 75.5 and 207, so joints of neighbouring columns do not line up.
        for (float y = 10; y < h - 10;) {
            const float from = half ? HALF_PLANK : 0;
            const float length = std::min({half ? HALF_PLANK : PLANK_LENGTH, h - 10 - y});
            auto piece = std::make_shared<MaskedImage>(plank, engine::Rectangle(0, from, columnWidth, length));
            piece->setX(x);
            piece->setY(y);
            addChild(piece);
            // Pieces overlap by half a unit so no seam shows between them.
            y += (half ? HALF_PLANK : PLANK_LENGTH) - 0.5f;
            half = false;
        }
        x += columnWidth;
    }

    // Added before the corners though filled after them: the edge pieces need the corners'
    // positions, yet must be drawn beneath them.
    auto frame = std::make_shared<engine::DisplayObjectContainer>();
    addChild(frame);

    auto topLeft = PopupRoutines::NewImage("wooden_top_left_corner");
    auto topRight = PopupRoutines::NewImage("wooden_top_right_corner");
    auto bottomLeft = PopupRoutines::NewImage("wooden_bottom_left_corner");
    auto bottomRight = PopupRoutines::NewImage("wooden_bottom_right_corner");
    topRight->setX(w - topRight->width());
    bottomLeft->setY(h - bottomLeft->height());
    bottomRight->setX(w - bottomRight->width());
    bottomRight->setY(h - bottomRight->height());
    for (const auto& corner : {topLeft, topRight, bottomLeft, bottomRight})
        addChild(corner);

    const auto pieceTexture = PopupRoutines::Texture("wooden_frame_piece");
    const float pieceWidth = pieceTexture->frameWidth();
    // A piece only has to start before the corner; the part that runs past that point is hidden
    // under the corner or lies behind it.
    for (float x = 18.4f; x < topRight->x(); x += pieceWidth) {
        auto piece = FramePiece(pieceTexture);
        piece->setX(x);
        piece->setY(3.8f);
        frame->addChild(piece);
    }
    for (float x = 18.4f; x < bottomRight->x(); x += pieceWidth) {
        auto piece = FramePiece(pieceTexture);
        piece->setX(x);
        piece->setY(bottomLeft->y() + 3.6f);
        frame->addChild(piece);
    }
    const auto sideEdge = [&](float x, float end) {
        for (float y = 18.4f; y < end; y += pieceWidth) {
            auto piece = FramePiece(pieceTexture);
            // A quarter turn clockwise makes the piece run down from its origin and extend to the
            // left of it, so x passed to sideEdge is the right side of the edge.
            piece->setRotation(std::numbers::pi_v<float> / 2);
            piece->setX(x);
            piece->setY(y);
            frame->addChild(piece);
        }
    };
    sideEdge(15.3f, bottomLeft->y());
    sideEdge(topRight->x() + 15.1f, bottomRight->y());

    // Without parameters mCloseButton stays null, so users of CloseButton must check it.
    if (mCloseParams) {
        mCloseButton = MakePopupCloseButton(*mCloseParams, w);
        addChild(mCloseButton);
        mCloseButton->OnNormalizeCoords();
    }
}

void CommonPopupBase::AlignToStageCenter(float dx, float dy)
{
    const float s = scaleX();
    setX(static_cast<float>(VisibleStage::Width()) / 2 - pop_up_width * s / 2 + dx);
    // Half the difference of the overflows moves the body so that body and overflows are centred
    // together. With a stage height of 600, a popup of 300 and a header overflow of 40 at scale 1,
    // y is 170 and the whole spans 130 to 470.
    setY(static_cast<float>(VisibleStage::Height()) / 2 - pop_up_height * s / 2 + header_overflow * s / 2
        - footer_overflow * s / 2 + dy);
}

void CommonPopupBase::OnResize()
{
    const auto stageWidth = static_cast<float>(VisibleStage::Width());
    const auto stageHeight = static_cast<float>(VisibleStage::Height());
    // Starts from 1 on each call, so the popup returns to full size when the stage grows again. A
    // popup 500 wide on a stage 400 wide gets 380 / 500 = 0.76.
    float scale = 1;
    if (pop_up_width > stageWidth)
        scale = (stageWidth - 20) / pop_up_width;
    // This scale replaces the one for the width. With overflows of zero or more it is always the
    // smaller of the two, so the width still fits.
    if (pop_up_height * scale > stageHeight)
        scale = (stageHeight - 10) / (pop_up_height + header_overflow + footer_overflow);
    // The scale must be set first, because AlignToStageCenter reads it.
    setScale(scale);
    AlignToStageCenter();
}
