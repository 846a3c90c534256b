#include "Common/PopupLibrary/Notices/NoConnection.h"

#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

namespace {

constexpr float PICTURE_SCALE = 0.85f;
// One line, as every failure notice has its message.
constexpr float MESSAGE_FONT = 16;
constexpr float MESSAGE_HEIGHT = 20;
// The paid message is long: two lines of a smaller font rather than one shrunk to fit.
constexpr float PAID_MESSAGE_FONT = 14;
constexpr float PAID_MESSAGE_HEIGHT = 40;
// Below this a one-line message no longer reads; it takes the two lines instead.
constexpr float SMALLEST_ONE_LINE_FONT = 12;

} // namespace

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
    picture->setScaleX(PICTURE_SCALE);
    picture->setScaleY(PICTURE_SCALE);
    return picture;
}

std::shared_ptr<engine::DisplayObjectContainer> NoConnection::PaidPicture()
{
    // The same rabbit, smiling, with the pouch of gold in its paws and the clock it waits by.
    auto picture = std::make_shared<engine::DisplayObjectContainer>();
    const auto place = [&picture](const char* name, float x, float y) {
        auto part = Asset(name);
        part->setX(x - part->width() / 2);
        part->setY(y);
        picture->addChild(part);
    };
    place("popup_rabbit_body", 0, 88);
    place("popup_rabbit_head_happy", 0, 0);
    place("popup_rabbit_hands_gold", 0, 94);
    place("popup_gold_clock", 56, 78);
    picture->setScaleX(PICTURE_SCALE);
    picture->setScaleY(PICTURE_SCALE);
    return picture;
}

void NoConnection::Build()
{
    FailureNotice::Build();
    mPaidPicture = PaidPicture();
    mPaidPicture->setX(mPicture->x());
    mPaidPicture->setY(mPicture->y());
    addChildAt(mPaidPicture, getChildIndex(mPicture) + 1);
    mPaidMark = PopupRoutines::NewImage("wooden_task_pending");
    mPaidMark->setX(mMark->x());
    mPaidMark->setY(mMark->y());
    addChildAt(mPaidMark, getChildIndex(mMark) + 1);
    ShowLook(false);
}

void NoConnection::ShowLook(bool paid)
{
    mPicture->setVisible(!paid);
    mMark->setVisible(!paid);
    mPaidPicture->setVisible(paid);
    mPaidMark->setVisible(paid);
    LayOutMessage(paid);
    // A failure's long message ("no answer yet") would shrink past reading on one line.
    if (!paid && mMessage->shownFontSize() < SMALLEST_ONE_LINE_FONT)
        LayOutMessage(true);
}

void NoConnection::LayOutMessage(bool twoLines)
{
    const float height = twoLines ? PAID_MESSAGE_HEIGHT : MESSAGE_HEIGHT;
    mMessage->setMultiLine(twoLines);
    mMessage->setWordWrap(twoLines);
    mMessage->setFontSize(twoLines ? PAID_MESSAGE_FONT : MESSAGE_FONT);
    mMessage->setBoxSize(mMessage->boxWidth(), height);
    mMessage->setY(mMark->y() + mMark->height() / 2 - height / 2);
}

void NoConnection::ReInitPopup(const PopupArgs& args)
{
    if (!args.IsNone() && args.Has("title")) {
        mTitle->setText(args.GetString("title"));
        mMessage->setText(args.GetString("message"));
        ShowLook(args.GetBool(PAID));
        return;
    }
    mTitle->setText(UtilFunctions::GetTranslatedString("NoConnectionPopup/title"));
    mMessage->setText(UtilFunctions::GetTranslatedString("NoConnectionPopup/message"));
    ShowLook(false);
}
