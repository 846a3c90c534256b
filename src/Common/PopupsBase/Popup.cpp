/*
 * Assembles a popup from a resizable background and an optional close button, and tracks whether
 * it is fully shown. Build must run before the background accessors are used, since it creates the
 * background. Showing and hiding also move the start point of the shared ruler, so OnShowed and
 * OnHiding have to stay paired. MakePopupCloseButton is a free function because CommonPopupBase
 * places its button the same way.
 */
#include "Common/PopupsBase/Popup.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupBg.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/PopupsBase/PopupsSkins.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/Ruler.h"
#include "ZestrelGame.h"

std::shared_ptr<SimpleButton> MakePopupCloseButton(const PopupCloseButtonParams& params, float popupWidth)
{
    auto button = SimpleButton::Create(PopupRoutines::Texture(params.UpTexture()),
        PopupRoutines::Texture(params.HoverTexture()), PopupRoutines::Texture(params.DownTexture()));
    // The callback is copied into the listener, so it does not depend on params living on. An
    // empty callback adds no listener.
    if (const auto& callback = params.CallBackOnClicked())
        button->addEventListener(engine::Event::TRIGGERED, [callback](engine::Event&) { callback(); });
    // The pivot goes to the middle, so the offsets place the button's centre and scaling leaves
    // that centre where it is.
    button->setPivotX(button->width() / 2);
    button->setPivotY(button->height() / 2);
    button->setScale(params.ScaleXY());
    // The web's close buttons stand two units further right.
    button->setX(popupWidth + params.OffsetX() - (ZestrelGame::IsMobile() ? 2.0f : 0.0f));
    button->setY(params.OffsetY() + 2);
    return button;
}

Popup::Popup(float width, float height, const std::optional<PopupCloseButtonParams>& closeButton,
    std::shared_ptr<PopupSkin> skin)
    : mWidth(width), mHeight(height),
      mCloseParams(closeButton ? std::make_unique<PopupCloseButtonParams>(*closeButton) : nullptr),
      mSkin(std::move(skin))
{
}

Popup::~Popup() = default;

void Popup::Build()
{
    const float width = mWidth;
    const float height = mHeight;
    auto skin = mSkin;
    // The skin given to the constructor wins, then the manager's shared one. With no manager a
    // temporary registry makes the skin, and the copied pointer keeps it alive afterwards.
    if (!skin)
        if (const auto manager = ZestrelGame::PopupsManagerInstance())
            skin = manager->PopupsSkinsInstance()->WoodenSkin();
    if (!skin)
        skin = PopupsSkins().WoodenSkin();
    mPopupBk = std::make_shared<PopupBg>(width, height, skin);
    addChild(mPopupBk);
    if (mCloseParams) {
        mCloseButton = MakePopupCloseButton(*mCloseParams, width);
        addChild(mCloseButton);
        mCloseButton->OnNormalizeCoords();
    }
}

void Popup::AlignToStageCenter(float dx, float dy)
{
    // Centres by the measured box, not by mWidth and mHeight: a box 400 wide on a stage 800 wide
    // gives x 200 before dx.
    const engine::Rectangle box = bounds();
    setX((static_cast<float>(VisibleStage::Width()) - box.width) / 2 + dx);
    setY((static_cast<float>(VisibleStage::Height()) - box.height) / 2 + dy);
}

void Popup::OnNormalizeCoords() { CoordinatesNormalization::NormalizeCoords(this); }

void Popup::OnShowed()
{
    // The ruler may not exist. While the popup is shown its start point is the popup's top-left
    // corner; OnHiding puts it back to 0, 0.
    if (const auto ruler = ZestrelGame::RulerInstance())
        ruler->setStartPoint(x() - pivotX(), y() - pivotY());
    is_visible = true;
}

void Popup::OnHiding()
{
    if (const auto ruler = ZestrelGame::RulerInstance())
        ruler->setStartPoint(0, 0);
    is_visible = false;
}

float Popup::BkWidth() const { return mPopupBk->width(); }
// Resizes the background alone: mWidth and the close button's position stay as Build left them.
void Popup::BkWidth(float value) { mPopupBk->setWidth(value); }
float Popup::BkHeight() const { return mPopupBk->height(); }
void Popup::BkHeight(float value) { mPopupBk->setHeight(value); }
