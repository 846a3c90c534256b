/*
 * Keeps menu state in two layers. The static fields exist once and outlive any MenuParameters
 * object, while the page, the flags and the popup records belong to one object. Each popup is
 * described by a flag and a separate record, which the caller sets through two calls.
 */
#pragma once

#include "Common/Constants/MenuPage.h"

#include <memory>
#include <string>
#include <vector>

// Declarations are enough here because shared_ptr can hold an incomplete type; code that creates
// or looks inside a record needs its full definition.
class LevelTakenParams;
class FriendPassedParams;
class FriendBeatenParams;

// The menu's state: static fields shared by the whole game, and the records of the popups
// that the map shows when it is entered.
class MenuParameters {
public:
    // A new MenuParameters object does not reset these fields, so whoever needs a fresh value must
    // assign it.
    static int available_locations;
    static bool animate_user_progress;
    static int last_opened_level;
    static int login_with_fb_level;
    static bool facebook_like_status;
    static bool facebook_like_proposal_was_shown;
    static bool network_activity;
    static std::string purchase_item_location;
    static bool guest_loaded;
    static bool force_update;
    static int current_location_index;
    static bool bonus_location_data_loaded;
    static int win_level_times_for_winter_offer;
    static bool just_finished_bonus_location;
    static bool winter_adventure_welcome_shown;
    static std::string debug_string;
    static std::vector<std::string> og_actions_explicit;

    int CurrentMenuPage() const { return mCurrentMenuPage; }
    void CurrentMenuPage(int value) { mCurrentMenuPage = value; }
    bool LevelClicked() const { return mLevelClicked; }
    void LevelClicked(bool value) { mLevelClicked = value; }
    bool MapEntered() const { return mMapEntered; }
    void MapEntered(bool value) { mMapEntered = value; }
    // The flag says nothing about the record: raising it leaves mLevelTakenParams as it was,
    // possibly null, and clearing it does not release the record.
    bool ShowLevelTakenOnEnter() const { return mShowLevelTakenOnEnter; }
    void ShowLevelTakenOnEnter(bool value) { mShowLevelTakenOnEnter = value; }
    bool EnteredFromGamePlay() const { return mEnteredFromGamePlay; }
    void EnteredFromGamePlay(bool value) { mEnteredFromGamePlay = value; }
    // The leading :: is needed because the method has the same name as the type and hides it
    // inside the class.
    const std::shared_ptr<::LevelTakenParams>& LevelTakenParams() const { return mLevelTakenParams; }
    void LevelTakenParams(std::shared_ptr<::LevelTakenParams> value) { mLevelTakenParams = std::move(value); }
    bool ShowFriendPassedOnEnter() const { return mShowFriendPassedOnEnter; }
    void ShowFriendPassedOnEnter(bool value) { mShowFriendPassedOnEnter = value; }
    const std::shared_ptr<::FriendPassedParams>& FriendPassedParams() const { return mFriendPassedParams; }
    void FriendPassedParams(std::shared_ptr<::FriendPassedParams> value) { mFriendPassedParams = std::move(value); }
    bool ShowFriendBeatenOnEnter() const { return mShowFriendBeatenOnEnter; }
    void ShowFriendBeatenOnEnter(bool value) { mShowFriendBeatenOnEnter = value; }
    const std::shared_ptr<::FriendBeatenParams>& FriendBeatenParams() const { return mFriendBeatenParams; }
    void FriendBeatenParams(std::shared_ptr<::FriendBeatenParams> value) { mFriendBeatenParams = std::move(value); }

private:
    int mCurrentMenuPage = MenuPage::UNKNOWN;
    bool mLevelClicked = false;
    bool mMapEntered = false;
    bool mShowLevelTakenOnEnter = false;
    bool mEnteredFromGamePlay = false;
    // Null until a record is set; the pointer shares ownership with whoever else holds the record.
    std::shared_ptr<::LevelTakenParams> mLevelTakenParams;
    bool mShowFriendPassedOnEnter = false;
    std::shared_ptr<::FriendPassedParams> mFriendPassedParams;
    bool mShowFriendBeatenOnEnter = false;
    std::shared_ptr<::FriendBeatenParams> mFriendBeatenParams;
};
