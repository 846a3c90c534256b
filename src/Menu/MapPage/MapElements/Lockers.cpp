/*
 * Draws the pets and mixers of one world and makes at most one gate react to touch. setPets reads
 * the player's progress, asks StateOf about each gate and, for the active one, lays out three
 * friend slots, requests the friends' pictures and listens on the mixer. Pictures come in later
 * through placeAvatars, matched by user id against mPlaces. The stored behaviour decides what
 * hovering over or releasing the mixer does, and Delete resets it along with the loader and the
 * images.
 */
#include "Menu/MapPage/MapElements/Lockers.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/Resources/MenuResources.h"
#include "Common/AssetLoader/GroupAvatarLoader.h"
#include "Menu/MapPlayerData.h"
#include "Model/GameDates.h"
#include "engine/render/TextureAtlas.h"
#include "Menu/MenuPopups.h"
#include "ZestrelGame.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/input/Cursor.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchEvent.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr int SLOTS = 3;

std::string Lower(std::string text)
{
    // The cast through unsigned char matters: tolower is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives null when the menu resources or the texture are absent; callers then leave that image out
// and carry on.
std::shared_ptr<engine::Image> ImageOf(const std::string& name)
{
    const auto resources = ZestrelGame::MenuResourcesInstance();
    const auto texture = resources ? resources->GetTextureByName(name) : nullptr;
    return texture ? engine::Image::create(texture) : nullptr;
}
} // namespace

const std::vector<Lockers::Pet>& Lockers::PETS_ON_WORLD(int world)
{
    // Each row holds the name, the pet's position and the mixer's centre. The name also forms the
    // texture name, so "Panda" becomes "pet_panda_0" or "pet_panda_1" and its spelling has to
    // match the atlas.
    static const std::vector<Pet> first = {{"Panda", {344, 241}, {415, 257}}, {"Rabbit", {132, 611}, {223, 658}},
        {"Pony", {380, 1013}, {361, 1043}}, {"Hippo", {115, 1234}, {107, 1307}}};
    static const std::vector<Pet> second = {{"Squirell", {470, 220}, {471, 325}}, {"Bear", {-1, 572}, {208, 739}},
        {"Pony", {389, 1031}, {358, 1063}}, {"Hippo", {115, 1234}, {107, 1307}}};
    static const std::vector<Pet> none;
    return world == 1 ? first : world == 2 ? second : none;
}

Lockers::GateState Lockers::StateOf(int gate, int u, int S, int f, int available)
{
    // Gates count from 0, chapters from 1. With u = 2, gate 0 is already passed (petState 2), gate
    // 1 can be active once S exceeds two chapters' worth of levels, and gates 2 and 3 stay idle.
    GateState state;
    state.petState = u > gate + 1 ? 2 : 1;
    state.active = u == gate + 1 && S > MenuConstants::LEVELS_PER_LOCATION * u;
    state.mixerState = state.active && f >= SLOTS ? 2 : 1;
    if (state.active) {
        // Checked before the friends: with available = 2, gate 1 gets the blocking popup even when
        // f is 3. With available = 4 the same gate unlocks at f = 3 and has OpenPopup at f = 1.
        if (gate + 1 >= available)
            state.behaviour = Behaviour::OpenBlockingPopup;
        else if (f >= SLOTS)
            state.behaviour = Behaviour::UnlockLocation;
        else
            state.behaviour = Behaviour::OpenPopup;
    }
    return state;
}

Lockers::Lockers()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>())
    , mPets(std::make_shared<engine::DisplayObjectContainer>())
    , mPictures(std::make_shared<engine::DisplayObjectContainer>())
    , mFrames(std::make_shared<engine::DisplayObjectContainer>())
{
    // Frames are added last so that they cover the pictures. Neither layer takes touches, which
    // leaves the mixer in mPets as the touch target.
    mContainer->addChild(mPets);
    mContainer->addChild(mPictures);
    mContainer->addChild(mFrames);
    mPictures->setTouchable(false);
    mFrames->setTouchable(false);
}

void Lockers::setPets()
{
    const int u = MapPlayerData::unlocked_locations();
    const int S = MapPlayerData::ScoresCount();
    // The unlock friends as the player model holds them, from the load or the inbox.
    const std::vector<std::string> friends = GameDates::getInstance()->unlocks;
    // Capped at the number of slots, so five friends count as three; it also keeps friends[j] in
    // range below.
    const int f = static_cast<int>(std::min<size_t>(friends.size(), SLOTS));
    const auto& pets = PETS_ON_WORLD(CurrentWorld);
    for (size_t i = 0; i < pets.size(); ++i) {
        const Pet& pet = pets[i];
        const GateState state = StateOf(static_cast<int>(i), u, S, f, MenuParameters::available_locations);
        if (auto image = ImageOf("pet_" + Lower(pet.name) + (state.petState == 2 ? "_1" : "_0"))) {
            image->setX(pet.pet.x);
            image->setY(pet.pet.y);
            image->setTouchable(false);
            mPets->addChild(image);
        }
        auto mixer = ImageOf(state.mixerState == 2 ? "mixer_1" : "mixer_0");
        if (mixer) {
            // The mixer is centred on its point, so hover scaling grows it evenly around the
            // middle. The pet keeps its position without a pivot.
            mixer->setPivotX(mixer->width() / 2);
            mixer->setPivotY(mixer->height() / 2);
            mixer->setX(pet.mixer.x);
            mixer->setY(pet.mixer.y);
            mixer->setTouchable(state.active);
            mPets->addChild(mixer);
        }
        // u equals gate + 1 for one gate at most, so the members set below belong to a single
        // gate.
        if (!state.active)
            continue;
        mActiveGate = static_cast<int>(i);
        mBehaviour = state.behaviour;
        mActiveMixer = mixer;
        for (int j = 0; j < SLOTS; ++j) {
            // Slot centres lie 24 apart, 60 below the mixer's centre. For the Panda mixer at (415,
            // 257) they are x = 407, 431 and 455 at y = 317.
            const float cx = pet.mixer.x + 24.0f * j - 8, cy = pet.mixer.y + 60;
            const std::string holder = j < f ? "ampty_avatar" : "no_friend_avatar";
            mSlotTextures.push_back(holder);
            if (auto picture = ImageOf(holder)) {
                picture->setPivotX(picture->width() / 2);
                picture->setPivotY(picture->height() / 2);
                picture->setX(cx);
                picture->setY(cy);
                mPictures->addChild(picture);
            }
            if (auto frame = ImageOf("avatar_frame_unlock")) {
                frame->setPivotX(frame->width() / 2);
                frame->setPivotY(frame->height() / 2);
                frame->setX(cx);
                frame->setY(cy);
                mFrames->addChild(frame);
            }
            // Only slots with a friend get a place; the others keep their placeholder and no
            // picture is requested for them.
            if (j < f)
                mPlaces.push_back({friends[static_cast<size_t>(j)], engine::Point(cx, cy), nullptr});
        }
        if (!mPlaces.empty()) {
            std::vector<std::string> ids;
            for (const Place& place : mPlaces)
                ids.push_back(place.userId);
            mLoader = GroupAvatarLoader::Create(false, 32);
            // The callback holds a plain pointer to this, which is why Delete drops the loader's
            // callbacks.
            mLoader->getAvatars(ids, [this](const std::string& name) { placeAvatars(name); }, 32);
        }
        if (mixer) {
            // The listener is stored on the mixer itself, so a shared pointer here would make the
            // image keep itself alive.
            std::weak_ptr<engine::Image> weakMixer = mixer;
            mixer->addEventListener(engine::Event::TOUCH, [this, weakMixer](engine::Event& event) {
                const auto target = weakMixer.lock();
                if (!target)
                    return;
                auto& touch = static_cast<engine::TouchEvent&>(event);
                OnMixerHover(touch.interactsWith(*target));
                // Hovering touches don't count. With two fingers down, count is 2 and
                // OnMixerTouchEnded ignores the release; with one, ended is simply that touch's
                // phase.
                int count = 0;
                bool ended = false;
                for (const auto& one : touch.allTouches())
                    if (one->phase() != engine::TouchPhase::Hover) {
                        ++count;
                        ended = one->phase() == engine::TouchPhase::Ended;
                    }
                if (ended)
                    OnMixerTouchEnded(count);
            });
        }
    }
}

void Lockers::placeAvatars(const std::string& regionName)
{
    if (!mLoader || !mLoader->texture_atlas)
        return;
    const auto texture = mLoader->texture_atlas->texture(regionName);
    if (!texture)
        return;
    const std::string suffix = "_avatar";
    // Cuts the last seven characters: "123_avatar" gives "123". A name no longer than the suffix
    // gives an empty id.
    const std::string id = regionName.size() > suffix.size() ? regionName.substr(0, regionName.size() - suffix.size()) : "";
    // The loop goes on after a match, so a friend listed in two slots gets a picture in both.
    for (Place& place : mPlaces) {
        if (place.userId != id)
            continue;
        if (place.picture) {
            // Delivered again after the graphics context came back.
            place.picture->setTexture(texture);
            continue;
        }
        place.picture = engine::Image::create(texture);
        place.picture->setWidth(AVATAR_SIZE);
        place.picture->setHeight(AVATAR_SIZE);
        // The pivot comes from the texture's frame, not from the drawn size: a frame 32 wide gives
        // 16, where half of AVATAR_SIZE would give 8.
        place.picture->setPivotX(place.picture->texture()->frameWidth() / 2);
        place.picture->setPivotY(place.picture->texture()->frameHeight() / 2);
        place.picture->setX(place.centre.x);
        place.picture->setY(place.centre.y);
        place.picture->setTouchable(false);
        mPictures->addChild(place.picture);
    }
}

std::vector<std::string> Lockers::SlotTextures() const
{
    return mSlotTextures;
}

void Lockers::OnMixerHover(bool over)
{
    // A mixer that is ready to unlock gets no hand cursor and no scaling, and after Delete there
    // is no active mixer to change.
    if (!mActiveMixer || mBehaviour == Behaviour::UnlockLocation || mBehaviour == Behaviour::None)
        return;
    engine::Cursor::set(over ? engine::CursorShape::Hand : engine::CursorShape::Arrow);
    mActiveMixer->setScale(over ? 1.2f : 1.0f);
}

void Lockers::OnMixerTouchEnded(int touchCount)
{
    if (touchCount != 1)
        return;
    if (mBehaviour == Behaviour::UnlockLocation) {
        MapPlayerData::unlockChapter("FRIENDS");
    } else if (mBehaviour == Behaviour::OpenBlockingPopup) {
        // Without a popup manager the touch has no effect.
        if (const auto popups = ZestrelGame::PopupsManagerInstance())
            popups->ShowPopup(MenuPopups::BLOCKING_POPUP);
    }
}

void Lockers::Delete()
{
    // Callbacks are dropped before the loader is deleted and the places are cleared, so no late
    // picture reaches placeAvatars through the stored pointer.
    if (mLoader) {
        mLoader->deleteCallbacks();
        mLoader->Delete();
        mLoader.reset();
    }
    mPlaces.clear();
    if (mActiveMixer)
        mActiveMixer->removeEventListeners(engine::Event::TOUCH);
    mActiveMixer.reset();
    // The three layers remain children of mContainer and are only emptied.
    mPets->removeChildren();
    mPictures->removeChildren();
    mFrames->removeChildren();
    mContainer->removeFromParent();
    mBehaviour = Behaviour::None;
}
