#pragma once

#include "Common/PopupsBase/PopupBase.h"

// The full-width wooden strip of the in-level notices; its length is the stage's longer
// side when made, so it still spans the screen after the stage turns.
class CommonNotificationBase : public PopupBase {
public:
    explicit CommonNotificationBase(float height);
    void Build() override;
    void AlignToStageCenter(float dx = 0, float dy = 0) override;
    float BgHeight() const { return mBgHeight; }
    float StripLength() const { return mLength; }

private:
    float mBgHeight;
    float mLength;
};
