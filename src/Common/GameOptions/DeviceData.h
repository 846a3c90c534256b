#pragma once

#include "engine/storage/DeviceRecords.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Named records kept on the device between runs. Each call opens the record afresh. A
// record that is damaged, or not of the shape its reader gives, is kept aside and reads
// as its previous copy or as null; one that cannot be opened reads the same way, is
// never written over, and a write to it is refused with a warning.
class DeviceData {
public:
    DeviceData() = delete;

    using Shape = engine::DeviceRecords::Shape;
    using Reading = engine::DeviceRecords::Reading;

    // The stored object (null when there is none or it cannot be read); shape checks it.
    static nlohmann::json getObject(const std::string& name, const Shape& shape = {});
    // The same with the state of the record's own file: Reading::value holds the object.
    static Reading Read(const std::string& name, const Shape& shape = {});
    static void setObject(const std::string& name, const nlohmann::json& value);
    static void deleteObject(const std::string& name);
    // The names of every record on the device.
    static std::vector<std::string> Names();

    static constexpr const char* IDS_LINK_SHARED_OBJECT = "idsLinkSharedObject";
    static constexpr const char* CURRENT_FB_ID_SHARED_OBJECT = "currentFbIdSharedObject";
    static constexpr const char* USER_INFO_SHARED_OBJECT = "userInfoSharedObject";
    static constexpr const char* FRIENDS_SHARED_OBJECT = "friendsSharedObject";
    static constexpr const char* USER_SCORES_SHARED_OBJECT = "userScoresSharedObject";
    static constexpr const char* HIGH_SCORES_SHARED_OBJECT = "highScoresSharedObject";
    static constexpr const char* PRODUCTS_AVAILABLE_SHARED_OBJECT = "productsSharedObject";
    static constexpr const char* CONFIG_SHARED_OBJECT = "configSharedObject";
    static constexpr const char* UNLOCKS_SHARED_OBJECT = "unlocksSharedObject";
    static constexpr const char* PRODUCTS_SHARED_OBJECT = "productsBoughtSharedObject";
    static constexpr const char* OFFLINE_DATA_SHARED_OBJECT = "offlineDataSharedObject";
    static constexpr const char* RANKING_SHARED_OBJECT = "rankingSharedObject";
    static constexpr const char* LOCAL_NOTIFICATIONS_OBJECT = "localNotificationsSharedObject";
    static constexpr const char* UPDATE_ID = "updateId";
    static constexpr const char* INVITE_SHOWN_ON = "inviteShownOn";
    static constexpr const char* WINTER_ADVENTURE_SHOW = "winterAdventureShow";
    static constexpr const char* WINTER_OFFER_SHOW = "winterOfferShow";
    static constexpr const char* USER_ENTER_FIRST_TIME = "UserEnterFirstTimeObject";
    static constexpr const char* USERS_START_LOAD = "usersStartLoadObject";
    static constexpr const char* USERS_END_LOAD = "usersEndLoadObject";
    static constexpr const char* USERS_MAP_ENTERED = "usersMapEnteredObject";
    static constexpr const char* USERS_LEVEL_CLICKED = "usersLevelClickedObject";
    static constexpr const char* THANK_FOR_RANKING = "thankForRankingObjects";
};
