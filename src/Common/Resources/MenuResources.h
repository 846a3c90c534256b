#pragma once

#include "Common/Resources/Base/ResourcesGroup.h"

#include <nlohmann/json_fwd.hpp>
#include <pugixml.hpp>

#include <string>
#include <vector>

class LevelThumbnailResources;

#define MENU_TEXTURES(X) \
    X(LevelTriggerClosed, "check_points_0") \
    X(GetMapZoomInUp, "zoom_in_0") \
    X(GetMapZoomInHover, "zoom_in_1") \
    X(GetMapZoomInDown, "zoom_in_2") \
    X(GetMapZoomOutUp, "zoom_out_0") \
    X(GetMapZoomOutHover, "zoom_out_1") \
    X(GetMapZoomOutDown, "zoom_out_2") \
    X(GetWorldNavigationBtn, "world_navigation_btn") \
    X(GetMapLocationLockerOn, "crackR_0") \
    X(GetMapLocationLockerOff, "crackR_1") \
    X(GetPetRabbitState1, "pet_rabbit_0") \
    X(GetPetRabbitState2, "pet_rabbit_1") \
    X(GetPetPandaState1, "pet_panda_0") \
    X(GetPetPandaState2, "pet_panda_1") \
    X(GetPetPonyState1, "pet_pony_0") \
    X(GetPetPonyState2, "pet_pony_1") \
    X(GetPetHippoState1, "pet_hippo_0") \
    X(GetPetHippoState2, "pet_hippo_1") \
    X(GetPetBearState1, "pet_bear_0") \
    X(GetPetBearState2, "pet_bear_1") \
    X(GetPetSquirellState1, "pet_squirell_0") \
    X(GetPetSquirellState2, "pet_squirell_1") \
    X(GetMixerState1, "mixer_0") \
    X(GetMixerState2, "mixer_1") \
    X(GetEmptyAvatar, "ampty_avatar") \
    X(GetAvatarFrame, "avatar_frame") \
    X(GetAvatarFrameUnlock, "avatar_frame_unlock") \
    X(GetNoFriendAvatar, "no_friend_avatar") \
    X(GetAvatarFXParticle, "avatar_fx_particle")

// The menu page: the map's sheet and scenery animations, the start page's splash picture,
// the pin and avatar positions of each world and the scenery description.
class MenuResources : public ResourcesGroup {
public:
    explicit MenuResources(std::shared_ptr<Resources> resources);
    ~MenuResources() override;

    void EnqueueResources();
    // The scenery animations stay loaded; the next enqueue replaces them.
    void RemoveResources();

    std::shared_ptr<engine::Texture> GetTextureByName(const std::string& name) const { return GetTexture(name); }
    std::shared_ptr<const pugi::xml_document> GetXmlByName(const std::string& name) const;
    std::shared_ptr<const pugi::xml_document> GetAnimationXML(const std::string& name) const { return GetXmlByName(name); }
    std::shared_ptr<engine::Texture> GetAnimationPiece(const std::string& name) const { return GetTexture(name); }
    std::vector<std::shared_ptr<engine::Texture>> GetAnimation(const std::string& prefix) const;
    std::shared_ptr<const nlohmann::json> GetObject(const std::string& name) const;
    std::shared_ptr<const pugi::xml_document> GetLevelPinsPositionsXML(int world = 1) const;
    std::shared_ptr<const pugi::xml_document> GetFriendsPositionsXML(int world = 1) const;

    MENU_TEXTURES(ZESTREL_GROUP_TEXTURE_GETTER)
    // One of the frames 1 to 4 at random, each time it is asked.
    std::shared_ptr<engine::Texture> LevelTriggerPassed() const;
    // Frames 5 to 40.
    std::vector<std::shared_ptr<engine::Texture>> LevelTriggerCurrent() const;
    std::shared_ptr<engine::Texture> LevelTriggerNumber(const std::string& text) const
    {
        return GetTexture("check_point_numbers_" + text);
    }
    std::vector<std::shared_ptr<engine::Texture>> LevelTriggerStars() const;
    std::shared_ptr<engine::Texture> GetSplashScreenBackGround() const { return GetTexture("splashScreen"); }
    // The bonus location's picture, loaded when the location is first built (it is the
    // largest picture of the page and nothing else shows it).
    void LoadBonusPicture();

    const std::shared_ptr<LevelThumbnailResources>& LevelThumbnailResourcesInstance() const { return mLevelThumbnailResources; }

    // Every sheet texture name the getters can ask for; pin numbers are left out, their
    // texts are the map's.
    static std::vector<std::string> AllTextureNames();

private:
    std::shared_ptr<LevelThumbnailResources> mLevelThumbnailResources;
};
