#include "Common/PopupsBase/PopupsSkins.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupsBase/PopupSkin.h"

PopupsSkins::PopupsSkins()
{
    // The texture holds the left half of a background symmetric about its middle: the
    // right column shows it mirrored.
    PopupSkin::UVGrid uvs{};
    const double rows[4] = {0, 1.0 / 3, 2.0 / 3, 1};
    const double columns[4] = {0, 0.99, 0.99, 0};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            uvs[static_cast<size_t>(row)][static_cast<size_t>(column)] =
                engine::Point(static_cast<float>(columns[column]), static_cast<float>(rows[row]));
    mWoodenSkin = std::make_shared<PopupSkin>(1, 0, 1.0 / 3, 2.0 / 3, PopupRoutines::Texture("wooden_popup_bg"), uvs);
}
