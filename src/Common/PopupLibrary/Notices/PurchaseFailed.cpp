/*
 * Supplies the picture and the message of the failed purchase notice; the rest of the layout comes
 * from FailureNotice. Its Build calls Picture once, while ReInitPopup sets the message again for
 * each record it is given.
 */
#include "Common/PopupLibrary/Notices/PurchaseFailed.h"

#include "Common/PopupLibrary/PopupId.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

PurchaseFailed::PurchaseFailed()
    : FailureNotice(PopupId::PURCHASE_FAILED_POPUP, 240, 250, "PurchaseFailedPopup/title", "PurchaseFailedPopup/button")
{
}

std::shared_ptr<engine::DisplayObjectContainer> PurchaseFailed::Picture()
{
    // The rabbit in a shawl in a round frame, drawn small enough to stay inside it; the
    // head stands over the frame's top.
    auto picture = std::make_shared<engine::DisplayObjectContainer>();
    auto ground = Asset("popup_rabbit_bg_brown");
    ground->setX(-47);
    ground->setY(34);
    picture->addChild(ground);
    const auto place = [&picture](const char* name, float x, float y, float scale) {
        auto part = Asset(name);
        part->setScaleX(scale);
        part->setScaleY(scale);
        // The x given is the part's middle: a part whose width reads 60, placed at 0, starts at
        // -30.
        part->setX(x - part->width() / 2);
        part->setY(y);
        picture->addChild(part);
    };
    // Parts added later are drawn over earlier ones, so the head comes last, above the body and
    // the shawl.
    place("popup_rabbit_body", 0, 84, 0.62f);
    place("popup_rabbit_hands_shawl", 0, 96, 0.8f);
    place("popup_rabbit_head_sad", 0, 0, 1.0f);
    return picture;
}

void PurchaseFailed::ReInitPopup(const PopupArgs& args)
{
    const std::string reason = args.GetString("reason");
    // The key's presence decides, not its content: an empty reason is shown as it is, and the
    // translated text is used only when there is no reason.
    mMessage->setText(!args.IsNone() && args.Has("reason") ? reason
                                                           : UtilFunctions::GetTranslatedString("PurchaseFailedPopup/message"));
}
