#pragma once

#include "Common/Resources/GamePlayResourceGetters/TextureCatalogue.h"

// What the mobile and the web HUD catalogues share: names end in the variant's ending
// ("_Mob" or "_Web"), colour frames follow the HUD sheets' alphabetical order.
class HUDTextureCatalogue : public TextureCatalogue {
public:
    HUDTextureCatalogue(std::shared_ptr<Resources> resources, std::string ending, std::string className)
        : TextureCatalogue(std::move(resources)), mEnding(std::move(ending)), mClassName(std::move(className))
    {
    }

    std::shared_ptr<engine::Texture> PatternItemRed_Texture() const { return Get(PatternItemName(0)); }
    std::shared_ptr<engine::Texture> PatternItemWhite_Texture() const { return Get(PatternItemName(1)); }
    std::shared_ptr<engine::Texture> PatternItemGreen_Texture() const { return Get(PatternItemName(2)); }
    std::shared_ptr<engine::Texture> PatternItemBlue_Texture() const { return Get(PatternItemName(3)); }
    std::shared_ptr<engine::Texture> PatternItemOrange_Texture() const { return Get(PatternItemName(4)); }
    std::shared_ptr<engine::Texture> PatternItemViolet_Texture() const { return Get(PatternItemName(5)); }
    std::shared_ptr<engine::Texture> PatternItemAny_Texture() const { return Get(PatternItemName(-1)); }
    // A plain berry, honey, any hamster, flower or fire as the goal panels show it.
    std::shared_ptr<engine::Texture> GetItemTextureForGoal(int type) const { return Get(ItemTextureForGoalName(type)); }

    // Colour offset 0 to 5 (red ... violet), or -1 for the any-colour frame.
    std::string PatternItemName(int colour) const;
    std::string ItemTextureForGoalName(int type) const;

protected:
    // The three states of a button: texture base + ending + "_" + frame.
    std::string ButtonName(const std::string& base, int frame) const { return base + mEnding + "_" + std::to_string(frame); }
    // The names both variants share (pattern items and goal pictures).
    void AddSharedNames(std::vector<std::string>& names) const;

private:
    std::string mEnding;
    std::string mClassName;
};
