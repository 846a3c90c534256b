/*
 * Draws the score as text above a horizontal bar with three star marks, reading the numbers from
 * the current level on each update. OnResize places the parts and then runs UpdateHUD, which sets
 * the positions that depend on the bar width. The text is rewritten only when the score differs
 * from the one last shown.
 */
#include "GamePlay/HUD/ScoreBarHUD.h"

#include <algorithm>

#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/display/Quad.h"
#include "engine/text/TextField.h"

ScoreBarHUD::ScoreBarHUD()
    : mText(NewText(16, 0x4A301A, true))
    , mTrack(engine::Quad::create(10, 8, 0x4A301A))
    , mFill(engine::Quad::create(10, 8, 0xFFC21A))
{
    mSprite->addChild(mText);
    mSprite->addChild(mTrack);
    mSprite->addChild(mFill);
    for (auto& mark : mStarMarks) {
        mark = engine::Quad::create(3, 12, 0xB07300);
        mSprite->addChild(mark);
    }
}

void ScoreBarHUD::OnResize()
{
    const Box box = SlotBox(Slot::Score);
    Place(box.x, box.y, box.width, box.height);
    mBarWidth = box.width - 20;
    mText->setBoxSize(static_cast<float>(box.width - 12), static_cast<float>(std::min(34.0, box.height - 24)));
    mText->setX(6);
    mText->setY(4);
    mTrack->setX(10);
    mTrack->setY(static_cast<float>(box.height - 18));
    mTrack->setWidth(static_cast<float>(mBarWidth));
    mFill->setX(10);
    mFill->setY(static_cast<float>(box.height - 18));
    // No collected score is expected to be -1, so this forces the text to be set again for the new
    // box.
    mShownScore = -1;
    UpdateHUD();
}

void ScoreBarHUD::UpdateHUD()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    if (!level)
        return;
    const int score = level->GoalsDataInstance()->GetGainScoreGoal()->Collected();
    // At least 1, since it is the divisor below.
    const double max = std::max(1, level->MaxLevelScore());
    const int stars[3] = {level->OneStarScore(), level->TwoStarScore(), level->ThreeStarScore()};
    for (int i = 0; i < 3; ++i) {
        // Centres the 3 wide mark on its threshold: width 100, maximum 1000 and threshold 500 give
        // 10 + 50 - 1.5 = 58.5. A threshold above the maximum stays at the right end.
        mStarMarks[i]->setX(static_cast<float>(10 + mBarWidth * std::min(1.0, stars[i] / max) - 1.5));
        mStarMarks[i]->setY(mTrack->y() - 2);
        mStarMarks[i]->setColor(score >= stars[i] ? 0xFFF0A0 : 0xB07300);
    }
    mFill->setWidth(static_cast<float>(std::max(0.5, mBarWidth * std::min<double>(max, score) / max)));
    if (score == mShownScore)
        return;
    mShownScore = score;
    mText->setText(UtilFunctions::GetTranslatedString("LevelHUD/score", {std::to_string(score)}));
}
