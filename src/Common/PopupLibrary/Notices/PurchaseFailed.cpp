#include "Common/PopupLibrary/Notices/PurchaseFailed.h"

#include "Common/PopupLibrary/PopupId.h"
#include "Common/Utils/RoundedMask.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

PurchaseFailed::PurchaseFailed()
    : FailureNotice(PopupId::PURCHASE_FAILED_POPUP, 240, 250, "PurchaseFailedPopup/title", "PurchaseFailedPopup/button")
{
}

std::shared_ptr<engine::DisplayObjectContainer> PurchaseFailed::Picture()
{
    // The rabbit in a shawl inside a round frame; the head stands over the frame's edge.
    auto picture = std::make_shared<engine::DisplayObjectContainer>();
    const auto at = [](float x, float y) { return engine::Matrix(1, 0, 0, 1, x, y); };
    auto framed = RoundedMask::Create({{"popup_rabbit_bg_brown", at(0, 0)}, {"popup_rabbit_body", at(-3, 40)},
                                          {"popup_rabbit_hands_shawl", at(24, 60)}},
        {"popup_rabbit_bg_brown", at(0, 0)}, 94, 94);
    framed->setX(-47);
    framed->setY(30);
    picture->addChild(framed);
    auto head = Asset("popup_rabbit_head_sad");
    head->setX(-head->width() / 2);
    picture->addChild(head);
    return picture;
}

void PurchaseFailed::ReInitPopup(const PopupArgs& args)
{
    const std::string reason = args.GetString("reason");
    mMessage->setText(!args.IsNone() && args.Has("reason") ? reason
                                                           : UtilFunctions::GetTranslatedString("PurchaseFailedPopup/message"));
}
