#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The guest links of this device: which guest account belongs to which social account.
class GuestLinkageHelper {
public:
    GuestLinkageHelper() = delete;

    static std::string GetGuestByFacebook(const std::string& socialId);
    static std::string GetFacebookByGuest();
    static std::string GetGuest();
    static bool IsGuestRegistered(const std::string& guestId);

    // The link record's list (null when there is no record) and its store.
    static nlohmann::json Links();
    static void StoreLinks(const nlohmann::json& links);
    // The current social id record's id, or none.
    static std::optional<std::string> CurrentSocialId();
    // "-" and GUEST_ID_DIGITS random decimal digits.
    static constexpr std::size_t GUEST_ID_DIGITS = 24;
    static std::string NewGuestId();
};
