/*
 * Maps item types to the goal pictures that popups show, and lists the texture names the popups
 * draw from. The two functions share a naming scheme rather than data: a name built by the first
 * has to be among those listed by the second, so a new goal item needs an entry in both. Both are
 * static and work without a loaded sheet; GetItemTexture_ForPopups passes the built name on to
 * GetTexture.
 */
#include "Common/Resources/PopupsResources.h"

#include "Common/Items/Item.h"
#include "Common/Resources/GamePlayResourceGetters/ColourNames.h"
#include "Common/Utils/UtilFunctions.h"

std::string PopupsResources::ItemTextureNameForPopups(int type)
{
    // Berry types are treated as a run of consecutive numbers in the order of ColourNames::WORDS:
    // FIRST_BERRY gives index 0 and FIRST_BERRY + 2 gives index 2. The word found goes between
    // "berry" and "_goal".
    if (Item::IsBerryWithoutIce(type))
        return std::string("berry") + ColourNames::WORDS[static_cast<std::size_t>(type - Item::FIRST_BERRY)] + "_goal";
    if (type == Item::ANY_HAMSTER)
        return "hamster_goal";
    if (type == Item::FLOWER)
        return "flower_goal";
    if (type == Item::HONEY)
        return "honey_goal";
    // No return follows, so this call must not come back. Callers have to pass only types that
    // have a goal picture.
    UtilFunctions::FatalError("texture not exist: " + std::to_string(type));
}

std::vector<std::string> PopupsResources::AllTextureNames()
{
    std::vector<std::string> names = {"popup_dark_layer", "wooden_popup_bg", "wooden_bg_gradient", "wooden_bg_piece",
        "wooden_frame_piece", "wooden_top_left_corner", "wooden_top_right_corner", "wooden_bottom_left_corner",
        "wooden_bottom_right_corner", "wooden_label_bg", "wooden_star_disabled", "wooden_star_active",
        "wooden_star_particle", "wooden_friends_panel", "wooden_user_avatar", "wooden_send_life", "wooden_life_sent", "wooden_life_sending",
        "wooden_goals_bg", "wooden_goal_bg", "wooden_booster_bg", "wooden_buy_booster_btn",
        "wooden_booster_counter_bg", "additional_moves_5_booster", "wooden_goals_bg_large", "wooden_goal_check",
        "wooden_goal_fail", "wooden_failed_main_image", "pattern_goal", "ginger_goal", "hamster_goal", "flower_goal",
        "honey_goal", "wooden_goals_notification_title", "wooden_ingame_goals_counter", "wooden_goal_bg_ingame",
        "wooden_ingame_check", "wooden_header", "wooden_under_button", "wooden_common_green",
        "wooden_common_red_button", "na_antenna_bg", "na_antenna_1", "na_antenna_2", "na_antenna_3",
        "wooden_preloader_bg", "wooden_preloader_berry", "wooden_preloader_shine", "network_status_ok",
        "network_status_bad", "hints_bg"};
    // Three numbered names per prefix, such as wooden_close_button_0 to wooden_close_button_2,
    // twelve in all.
    for (const char* prefix : {"wooden_close_button_", "wooden_play_button_", "wooden_play_short_btn_", "wooden_share_btn_"})
        for (int state = 0; state < 3; ++state)
            names.push_back(prefix + std::to_string(state));
    for (const char* name : {"wooden_gold_icon", "wooden_task_completed", "wooden_task_failed", "wooden_task_pending", "wooden_goal_completed",
             "wooden_goal_failed", "wooden_out_of_moves_title_bg", "wooden_out_of_moves_goals_bg", "wooden_buy_life_main",
             "wooden_gold_package_bg", "wooden_gold_bg", "wooden_gold_discount_bg", "wooden_buy_booster_bg",
             "wooden_common_gray_btn", "butterflyNet_booster", "rake_booster", "seeds_booster", "animalSpray_booster",
             "wooden_gold_1", "wooden_gold_2", "wooden_gold_3", "wooden_gold_4", "wooden_gold_5"})
        names.push_back(name);
    // Gives berryRed_goal and so on. The spelling has to agree with ColourNames::WORDS, from which
    // ItemTextureNameForPopups builds its berry names.
    for (const char* colour : {"Red", "White", "Green", "Blue", "Orange", "Violet"})
        names.push_back(std::string("berry") + colour + "_goal");
    for (const char* name : {"wooden_fb_arrow_up", "wooden_fb_arrow_down", "wooden_fb_icon", "wooden_fb_phone",
             "wooden_fb_bad_phone", "wooden_invite_friend_bg"})
        names.push_back(name);
    return names;
}
