/*
 * Gives the level popups their common frame: title ribbon, text layer, friends strip, close button
 * and play button. Build must run first, because the resize, alignment and show steps use the
 * friends strip it creates. OnResize picks a layout by the shape of the stage, sets the scale and
 * then centres the popup with its overhanging parts. Derived popups set level_number before
 * showing, since OnShowing renders the friends strip for it.
 */
#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/LevelPopups/LevelPopupBottomFriends.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

LevelPopupBase::LevelPopupBase(std::function<void()> onClose)
    : Popup(WIDTH, HEIGHT,
          PopupCloseButtonParams(std::move(onClose), "wooden_close_button_0", "wooden_close_button_1",
              "wooden_close_button_2", -23, 32))
{
}

void LevelPopupBase::Build()
{
    Popup::Build();
    const float centre = WIDTH / 2;
    auto left = PopupRoutines::NewImage("wooden_label_bg");
    auto right = PopupRoutines::NewImage("wooden_label_bg");
    left->setX(centre + 1 - left->width());
    left->setY(-HEADER_OVERFLOW);
    right->setScaleX(-1);
    // The two halves meet with an overlap: the left one ends at centre + 1 and the mirrored one
    // starts at centre - 1.
    right->setX(centre - 1 + right->width());
    right->setY(-HEADER_OVERFLOW);
    // The ribbon lies over the frame but under the close button.
    const int below = mCloseButton ? getChildIndex(mCloseButton.get()) : numChildren();
    // Each insertion pushes the close button up: if it was at 4, the halves take 4 and 5, the
    // texts 6, and the button ends at 7.
    addChildAt(left, below);
    addChildAt(right, below + 1);
    texts_layer = std::make_shared<engine::DisplayObjectContainer>();
    addChildAt(texts_layer, below + 2);

    title_tf = PopupRoutines::NewText(102, 44, " ", 22, 0xFFFFFF, 0x8E4A07, true);
    title_tf->setPivotX(48.5f * PopupRoutines::TEXT_BOX_FACTOR);
    title_tf->setPivotY(16 * PopupRoutines::TEXT_BOX_FACTOR);
    title_tf->setX(centre);
    title_tf->setY(3);
    texts_layer->addChild(title_tf);
    CoordinatesNormalization::NormalizeCoords(title_tf);

    bottom_friend_list = MakeBuilt<LevelPopupBottomFriends>();
    // Index 0 puts the strip behind everything else. It comes last because it shifts all other
    // indices, including the one in below.
    addChildAt(bottom_friend_list, 0);
}

void LevelPopupBase::OnResize()
{
    const auto W = static_cast<float>(VisibleStage::Width());
    const auto H = static_cast<float>(VisibleStage::Height());
    float scale;
    if (H > W) {
        bottom_friend_list->setX(WIDTH / 2 - LevelPopupBottomFriends::NOMINAL_LENGTH / 2);
        bottom_friend_list->setY(265);
        bottom_friend_list->alignment(LevelPopupBottomFriends::VERTICAL_ALIGNMENT);
        // The strip's panel reaches this far below the popup's frame.
        const engine::Rectangle panel = bottom_friend_list->FrameBox();
        footer_overflow = bottom_friend_list->y() + panel.y + panel.height - HEIGHT;
        // Fits the width with 10 to spare on each side. If the popup with its header and footer is
        // then too tall, the height decides the scale instead.
        scale = (W - 20) / WIDTH;
        const float tall = HEIGHT + HEADER_OVERFLOW + footer_overflow;
        if (tall * scale > H - 10)
            scale = (H - 10) / tall;
    } else {
        bottom_friend_list->setX(200);
        bottom_friend_list->setY(HEIGHT / 2 - LevelPopupBottomFriends::NOMINAL_LENGTH / 2);
        bottom_friend_list->alignment(LevelPopupBottomFriends::HORIZONTAL_ALIGNMENT);
        footer_overflow = 0;
        scale = (H - 10) / (HEIGHT + HEADER_OVERFLOW);
    }
    // The scale has to be set first, because AlignToStageCenter reads it back.
    setScale(scale);
    AlignToStageCenter();
}

void LevelPopupBase::AlignToStageCenter(float dx, float dy)
{
    const auto W = static_cast<float>(VisibleStage::Width());
    const auto H = static_cast<float>(VisibleStage::Height());
    const float s = scaleX();
    if (W > H)
        setX(W / 2 - (bottom_friend_list->x() + bottom_friend_list->FrameRight()) * s / 2 + dx);
    else
        setX(W / 2 - BkWidth() * s / 2 + dx);
    // Centres the frame together with what sticks out. At scale 1 with stage height 600, frame
    // 400, header 20 and footer 60, y is 300 - 200 + 10 - 30 = 80, which leaves 60 free above and
    // below.
    setY(H / 2 - BkHeight() * s / 2 + HEADER_OVERFLOW * s / 2 - footer_overflow * s / 2 + dy);
}

void LevelPopupBase::OnShowing()
{
    bottom_friend_list->Render(level_number);
    Popup::OnShowing();
}

void LevelPopupBase::OnHiding()
{
    bottom_friend_list->StopRefreshing();
    // The back button stays off until OnHided turns it on again, so it cannot act while the popup
    // is disappearing.
    CommonParameters::CanUseBackButton(false);
    Popup::OnHiding();
}

void LevelPopupBase::OnHided()
{
    CommonParameters::CanUseBackButton(true);
    Popup::OnHided();
}

std::shared_ptr<TiledButton3> LevelPopupBase::AddPlayButton(const std::string& labelKey, std::function<void()> onTriggered)
{
    auto button = TiledButton3::Create(PopupRoutines::Texture("wooden_play_button_0"),
        PopupRoutines::Texture("wooden_play_button_1"), PopupRoutines::Texture("wooden_play_button_2"),
        PopupRoutines::NewButtonLabel(labelKey, 70, 20, 36, 0x128907, 2, 1.4));
    // The size is read before scaling, so the pivot is the middle of the unscaled button and the
    // button shrinks around that point.
    button->setPivotX(button->width() / 2);
    button->setPivotY(button->height() / 2);
    // Below the booster row and its count badges, inside the frame.
    button->setScale(PLAY_SCALE);
    button->setX(WIDTH / 2);
    button->setY(HEIGHT - 32);
    button->CallBackOnTriggered([onTriggered](const std::optional<std::string>&) { onTriggered(); });
    TextFieldRoutines::RegisterButton(button, labelKey);
    addChild(button);
    return button;
}
