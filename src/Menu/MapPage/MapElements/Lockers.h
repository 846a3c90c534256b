#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "engine/geom/Point.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class DisplayObjectContainer;
class Image;
}
class GroupAvatarLoader;

// The chapter gates of one world's art: a pet and a mixer at the end of each of the first
// four chapters; the gate of the last open chapter becomes active once all its levels are
// passed and shows the friends who helped to unlock the next one.
class Lockers : public IDeleteable {
public:
    enum class Behaviour { None, UnlockLocation, OpenBlockingPopup, OpenPopup };

    struct Pet {
        const char* name;
        engine::Point pet;
        engine::Point mixer;
    };
    // The gates of a world's art in chapter order; empty for a world without gates.
    static const std::vector<Pet>& PETS_ON_WORLD(int world);

    struct GateState {
        int petState = 1;
        bool active = false;
        int mixerState = 1;
        Behaviour behaviour = Behaviour::None;
    };
    // u unlocked chapters, S score entries, f unlock friends, the chapters of the game.
    static GateState StateOf(int gate, int u, int S, int f, int available);

    Lockers();
    int CurrentWorld = 1;
    void setPets();
    void Delete() override;
    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    // The slot pictures of the active gate, in slot order (placeholders until pictures come).
    int ActiveGate() const { return mActiveGate; }
    std::vector<std::string> SlotTextures() const;
    // A touch ended on the active gate's mixer (the map routes it; there is no threshold).
    void OnMixerTouchEnded(int touchCount);
    void OnMixerHover(bool over);
    // One arrived picture of an unlock friend, by its region name ("<id>_avatar").
    void placeAvatars(const std::string& regionName);
    static constexpr float AVATAR_SIZE = 16;
    struct Place {
        std::string userId;
        engine::Point centre;
        std::shared_ptr<engine::Image> picture;
    };
    const std::vector<Place>& Places() const { return mPlaces; }

private:
    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<engine::DisplayObjectContainer> mPets, mPictures, mFrames;
    std::shared_ptr<engine::Image> mActiveMixer;
    Behaviour mBehaviour = Behaviour::None;
    int mActiveGate = -1;
    std::vector<std::string> mSlotTextures;
    std::vector<Place> mPlaces;
    std::shared_ptr<GroupAvatarLoader> mLoader;
};
