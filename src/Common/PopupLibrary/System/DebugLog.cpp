/*
 * Shows the lines of the game's debug log in a scrollable wooden popup. Build makes the frame,
 * header and empty list; ReInitPopup then fills that list from GameDates, so it relies on Build
 * having run first. The lines are copied into text fields at that moment, and entries logged later
 * appear only after the next ReInitPopup.
 */
#include "Common/PopupLibrary/System/DebugLog.h"

#include "Common/PopupLibrary/Components/WoodenScrollList.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/Notices/ConfirmationParts.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupCloseButtonParams.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Model/GameDates.h"
#include "ZestrelGame.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"
#include "engine/ui/ScrollContainer.h"

namespace {

constexpr float WIDTH = 300;
constexpr float HEIGHT = 290;
constexpr float LIST_W = 240;
constexpr float LIST_H = 225;
constexpr float LIST_Y = 50;
// Wider than LIST_W (300 against 240), so long lines are reached by scrolling sideways.
constexpr int LINE_W = 300;
constexpr int LINE_H = 14;
constexpr float LINE_INDENT = 5;
constexpr float LINE_GAP = 10;

} // namespace

DebugLog::DebugLog()
    : CommonPopupBase(WIDTH, HEIGHT,
          PopupCloseButtonParams(
              [] {
                  if (const auto popups = ZestrelGame::PopupsManagerInstance())
                      popups->HidePopup(PopupId::DEBUG_LOG_POPUP);
              },
              "wooden_close_button_0", "wooden_close_button_1", "wooden_close_button_2", -28, 28))
{
    header_overflow = 27;
}

void DebugLog::Build()
{
    CommonPopupBase::Build();
    // A developer aid: the title stays English in every language.
    ConfirmationParts::AddHeaderWithText(*this, WIDTH, "Debug log", 24, mTitle);

    mList = WoodenScrollList::Create(LIST_W, LIST_H, true);
    // Centres the list: (300 - 240) / 2 leaves 30 on either side.
    mList->setX((WIDTH - LIST_W) / 2);
    mList->setY(LIST_Y);
    addChild(mList);
    AlignToStageCenter();
}

void DebugLog::ReInitPopup(const PopupArgs&)
{
    mList->setScrollPosition(0, 0);
    // Drops the rows of the previous fill, which would otherwise stay beneath the new ones.
    mList->content()->removeChildren();
    float y = 0;
    for (const auto& line : GameDates::getInstance()->debug_log) {
        auto field = TextFieldRoutines::NewDefaultTextField(LINE_W, LINE_H, line);
        // With the pivot at the corner, x and y give the line's top left, so rows fall at 0, 24,
        // 48 and so on.
        field->setPivotX(0);
        field->setPivotY(0);
        field->setHAlign(engine::HAlign::Left);
        field->setVAlign(engine::VAlign::Top);
        field->setX(LINE_INDENT);
        field->setY(y);
        mList->content()->addChild(field);
        y += LINE_H + LINE_GAP;
    }
    // For an empty log y is still 0, and y - LINE_GAP would be -10. With three lines y ends at 72,
    // and taking off the gap after the last one leaves 62 plus the bar.
    if (mList->content()->numChildren()) {
        // The bars stand beside the lines, not over them: the content reaches past both.
        auto room = engine::Quad::create(LINE_INDENT + LINE_W + mList->verticalScrollBar()->thickness(),
            y - LINE_GAP + mList->horizontalScrollBar()->thickness(), 0xFFFFFF);
        room->setAlpha(0);
        mList->content()->addChildAt(room, 0);
    }
}
