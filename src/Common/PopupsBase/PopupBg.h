#pragma once

#include "Common/PopupsBase/Scale9Image.h"

// A popup's nine-slice background: always resized, never scaled.
class PopupBg : public Scale9Image {
public:
    PopupBg(float width, float height, std::shared_ptr<PopupSkin> skin) : Scale9Image(std::move(skin))
    {
        SetSize(width, height);
    }
    void SetSize(float width, float height)
    {
        setWidth(width);
        setHeight(height);
    }
};
