/*
 * Builds a horizontal wooden strip in three layers: a gradient, rows of planks turned on their
 * side, and a frame line along the top and bottom. Children draw in the order they are added, so
 * Build must keep that sequence. Placement is separate and only vertical.
 */
#include "Common/PopupsBase/CommonNotificationBase.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/Utils/MaskedImage.h"
#include "engine/display/Image.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <numbers>

CommonNotificationBase::CommonNotificationBase(float height)
    : mBgHeight(height),
      mLength(static_cast<float>(std::max(VisibleStage::Width(), VisibleStage::Height())))
{
}

void CommonNotificationBase::Build()
{
    const float L = mLength;
    const float H = mBgHeight;
    auto gradient = PopupRoutines::NewImage("wooden_bg_gradient");
    gradient->setTexCoords(0, 0.05f, 0);
    gradient->setTexCoords(1, 0.95f, 0);
    gradient->setTexCoords(2, 0.05f, 1);
    gradient->setTexCoords(3, 0.95f, 1);
    gradient->setX(0);
    gradient->setY(10);
    gradient->setWidth(L);
    gradient->setHeight(H - 20);
    addChild(gradient);

    // Plank rows along the strip, from the bottom up, every second one staggered by half.
    const auto plank = PopupRoutines::Texture("wooden_bg_piece");
    int row = 0;
    // The last row is cut to what is left: a height of 100 gives rows of 47, 47 and 6.
    for (float bottom = H; bottom > 0; bottom -= 47, ++row) {
        const float thickness = std::min(47.0f, bottom);
        bool half = row % 2 == 1;
        for (float x = 0; x < L;) {
            // An odd row opens with the second half of a plank and goes on with whole ones, which
            // shifts its joints against the rows beside it.
            const float from = half ? 66 : 0;
            const float length = std::min(half ? 66.0f : 132.0f, L - x);
            auto piece = std::make_shared<MaskedImage>(plank, engine::Rectangle(47 - thickness, from, thickness, length));
            // A quarter turn anticlockwise lays the upright plank along the strip.
            piece->setRotation(-std::numbers::pi_v<float> / 2);
            piece->setX(x);
            // After the turn a piece reaches upwards from its origin, so y is the bottom edge of
            // the row.
            piece->setY(bottom);
            addChild(piece);
            // The step is half a unit shorter than the piece, so neighbours overlap and leave no
            // gap.
            x += (half ? 66.0f : 132.0f) - 0.5f;
            half = false;
        }
    }
    const auto frame = PopupRoutines::Texture("wooden_frame_piece");
    for (float x = 0; x < L; x += frame->frameWidth()) {
        for (const bool top : {true, false}) {
            auto piece = std::make_shared<engine::Image>(frame);
            piece->setTexCoords(0, 0.05f, 0);
            piece->setTexCoords(1, 0.95f, 0);
            piece->setTexCoords(2, 0.05f, 1);
            piece->setTexCoords(3, 0.95f, 1);
            piece->setX(x);
            piece->setY(top ? 0 : H - piece->height());
            addChild(piece);
        }
    }
}

// Ignores dx, since the strip spans the stage. A strip 100 high on a stage 600 high lands at y 250
// plus dy; the inherited OnResize calls this with no offset.
void CommonNotificationBase::AlignToStageCenter(float /*dx*/, float dy)
{
    setY(static_cast<float>(VisibleStage::Height()) / 2 - mBgHeight / 2 + dy);
}
