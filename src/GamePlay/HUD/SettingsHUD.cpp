/*
 * Starts with the settings sprite hidden and passes touchability on to it.
 */
#include "GamePlay/HUD/SettingsHUD.h"

#include "engine/display/DisplayObjectContainer.h"

void SettingsHUD::SetTouchableStatus(bool touchable)
{
    if (mSprite)
        mSprite->setTouchable(touchable);
}

SettingsHUD::SettingsHUD()
{
    mSprite->setVisible(false);
}
