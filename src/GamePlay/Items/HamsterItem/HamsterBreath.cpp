#include "GamePlay/Items/HamsterItem/HamsterBreath.h"

#include <vector>

#include "GamePlay/Items/HamsterItem/HamsterFigure.h"
#include "engine/display/Image.h"

HamsterBreath::HamsterBreath(int type)
    : IdleFigure("HamsterItem::StartBreathAnimation - called when is active", true)
{
    using R = HamsterFigure::Row;
    std::vector<std::shared_ptr<engine::Image>> images;
    SetFigure(HamsterFigure::Make(type, mSprite, "HumsterBreath",
                                           {R{HamsterFigure::BODY, false, 15}, R{"hamsterLeak", false, 22}, R{"hamsterEar", true, 25},
                                            R{"hamsterEye", false, 1}, R{"hamsterEyeCoverBottom", false, 5},
                                            R{"hamsterEyeCoverBottom", false, 4}, R{"hamsterEyeCoverTop", false, 7},
                                            R{"hamsterEyeCoverTop", false, 6}, R{"hamsterIris", false, 2}, R{"hamsterEyeShine", false, 3},
                                            R{"hamsterLip", false, 23}, R{"hamsterMouth", false, 17}, R{"hamsterMouth", false, 16},
                                            R{"hamsterEar", false, 24}, R{"hamsterEye", false, 8}, R{"hamsterEyeCoverBottom", false, 12},
                                            R{"hamsterEyeCoverBottom", false, 11}, R{"hamsterEyeCoverTop", false, 14},
                                            R{"hamsterEyeCoverTop", false, 13}, R{"hamsterEyeShine", false, 10},
                                            R{"hamsterIris", false, 9}, R{"hamsterTeeth", false, 21}, R{"hamsterTeeth", false, 20},
                                            R{"hamstertongue", false, 19}, R{"hamstertongue", false, 18}},
                                           false, &images));
    // The one image of a hamster that takes the player's touches; its container must let
    // touches through to it, unlike the other animals' idle figures.
    mBodyImage = images.front();
    mBodyImage->setTouchable(true);
    mSprite->setTouchable(true);
    SetRestPose();
    mSprite->setVisible(false);
}

void HamsterBreath::SetRestPose()
{
    Figure().Lay();
    Figure().ApplyEndPose();
}

void HamsterBreath::Delete()
{
    IdleFigure::Delete();
    mBodyImage.reset();
}
