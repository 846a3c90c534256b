#pragma once

#include <memory>

class PopupSkin;

// The registry of popup skins; the popup textures must be loaded before it is made.
class PopupsSkins {
public:
    PopupsSkins();
    const std::shared_ptr<PopupSkin>& WoodenSkin() const { return mWoodenSkin; }

private:
    std::shared_ptr<PopupSkin> mWoodenSkin;
};
