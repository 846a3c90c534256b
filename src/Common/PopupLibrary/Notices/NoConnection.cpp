#include "Common/PopupLibrary/Notices/NoConnection.h"

#include "Common/PopupLibrary/PopupId.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

NoConnection::NoConnection()
    : FailureNotice(PopupId::NO_CONNECTION_POPUP, 300, 280, "NoConnectionPopup/title", "NoConnectionPopup/continueButton")
{
}

std::shared_ptr<engine::DisplayObjectContainer> NoConnection::Picture()
{
    auto picture = std::make_shared<engine::DisplayObjectContainer>();
    auto body = Asset("popup_rabbit_body");
    body->setX(-50);
    body->setY(88);
    picture->addChild(body);
    auto head = Asset("popup_rabbit_head_sad");
    head->setX(-28);
    picture->addChild(head);
    auto hands = Asset("popup_rabbit_hands_wire");
    hands->setX(-45);
    hands->setY(100);
    picture->addChild(hands);
    picture->setScaleX(0.85f);
    picture->setScaleY(0.85f);
    return picture;
}

void NoConnection::ReInitPopup(const PopupArgs& args)
{
    if (!args.IsNone() && args.Has("title")) {
        mTitle->setText(args.GetString("title"));
        mMessage->setText(args.GetString("message"));
        return;
    }
    mTitle->setText(UtilFunctions::GetTranslatedString("NoConnectionPopup/title"));
    mMessage->setText(UtilFunctions::GetTranslatedString("NoConnectionPopup/message"));
}
