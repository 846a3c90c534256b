#include "GamePlay/HUD/SettingsHUD.h"

#include "ZestrelGame.h"

void SettingsHUD::SetTouchableStatus(bool touchable)
{
    if (mSprite)
        mSprite->setTouchable(touchable);
}
