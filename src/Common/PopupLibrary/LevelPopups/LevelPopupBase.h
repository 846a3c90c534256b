#pragma once

#include "Common/PopupsBase/Popup.h"

#include <functional>
#include <memory>

namespace engine {
class TextField;
}
class LevelPopupBottomFriends;
class TiledButton3;

// The base of the three popups of one level: a wooden popup with a title ribbon and the
// friends strip, scaled with the strip to the stage; the back key stays off while it hides.
class LevelPopupBase : public Popup {
public:
    static constexpr float WIDTH = 209;
    static constexpr float HEIGHT = 280;
    static constexpr float PLAY_SCALE = 0.88f;
    static constexpr float HEADER_OVERFLOW = 17.21f;

    explicit LevelPopupBase(std::function<void()> onClose);
    void Build() override;

    void AlignToStageCenter(float dx = 0, float dy = 0) override;
    void OnResize() override;
    void OnShowing() override;
    void OnHiding() override;
    void OnHided() override;

    int LevelNumber() const { return level_number; }
    const std::shared_ptr<LevelPopupBottomFriends>& FriendsStrip() const { return bottom_friend_list; }
    const std::shared_ptr<engine::TextField>& Title() const { return title_tf; }

protected:
    // The big green button at the foot of the enter and failed popups.
    std::shared_ptr<TiledButton3> AddPlayButton(const std::string& labelKey, std::function<void()> onTriggered);

    float pop_up_width = WIDTH;
    float pop_up_height = HEIGHT;
    std::shared_ptr<engine::TextField> title_tf;
    std::shared_ptr<engine::DisplayObjectContainer> texts_layer;
    int level_number = 0;
    std::shared_ptr<LevelPopupBottomFriends> bottom_friend_list;
    float header_overflow = HEADER_OVERFLOW;
    float footer_overflow = 0;
};
