/*
 * Gives the menu's static fields their storage and starting values, one set for the whole process.
 */
#include "Common/GameOptions/MenuParameters.h"

int MenuParameters::available_locations = 0;
bool MenuParameters::animate_user_progress = false;
int MenuParameters::last_opened_level = 0;
// Starts at 1, while the other numbers here start at 0.
int MenuParameters::login_with_fb_level = 1;
bool MenuParameters::facebook_like_status = false;
bool MenuParameters::facebook_like_proposal_was_shown = false;
bool MenuParameters::network_activity = false;
std::string MenuParameters::purchase_item_location;
bool MenuParameters::guest_loaded = false;
bool MenuParameters::force_update = false;
int MenuParameters::current_location_index = 0;
bool MenuParameters::bonus_location_data_loaded = false;
int MenuParameters::win_level_times_for_winter_offer = 0;
bool MenuParameters::just_finished_bonus_location = false;
bool MenuParameters::winter_adventure_welcome_shown = false;
std::string MenuParameters::debug_string;
// Starts empty; entries stay until code removes them, as no object's lifetime ends a static.
std::vector<std::string> MenuParameters::og_actions_explicit;
