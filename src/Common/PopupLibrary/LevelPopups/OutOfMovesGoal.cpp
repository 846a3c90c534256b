/*
 * Builds a small display container from a plate, an icon and a mark, with a caption added on
 * demand. Build has to come before Done, which changes the mark's texture; Delete detaches the
 * container and lets go of its parts.
 */
#include "Common/PopupLibrary/LevelPopups/OutOfMovesGoal.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

OutOfMovesGoal::OutOfMovesGoal(std::shared_ptr<engine::Texture> icon) : mIconTexture(std::move(icon)) {}

void OutOfMovesGoal::Build()
{
    mBackground = PopupRoutines::NewImage("wooden_goal_bg_ingame", true);
    addChild(mBackground);
    mIcon = std::make_shared<engine::Image>(mIconTexture);
    mIcon->setPivotX(mIcon->width() / 2);
    mIcon->setPivotY(mIcon->height() / 2);
    addChild(mIcon);
    mMark = PopupRoutines::NewImage("wooden_goal_failed");
    mMark->setX(1.33f);
    mMark->setY(-0.28f);
    addChild(mMark);
}

void OutOfMovesGoal::Done()
{
    // There is no step back to failed: showing a different state takes a new object.
    mDone = true;
    mMark->setTexture(PopupRoutines::Texture("wooden_goal_completed"));
}

void OutOfMovesGoal::SetText(const std::string& text)
{
    // The field is made on the first call and reused afterwards. Its x of -21 is half of the 42
    // width, which centres it on the container's origin.
    if (!mText) {
        mText = PopupRoutines::NewText(42, 18, text, 18, 0xFFFFFF, 0x8F4A05);
        mText->setX(-21);
        mText->setY(25);
        addChild(mText);
    }
    mText->setText(text);
}

void OutOfMovesGoal::Delete()
{
    removeFromParent();
    // The list holds addresses so that reset acts on the members themselves and not on copies. The
    // caption has another type and is reset separately.
    for (auto* part : {&mBackground, &mIcon, &mMark})
        part->reset();
    mText.reset();
    removeChildren();
}
