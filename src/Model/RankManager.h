#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

// Store pages of the game, settings of the build; the game's id is appended to each.
#ifndef ZESTREL_GOOGLE_PLAY_PAGE_BASE
#define ZESTREL_GOOGLE_PLAY_PAGE_BASE "https://play.google.com/store/apps/details?id="
#endif
#ifndef ZESTREL_AMAZON_PAGE_BASE
#define ZESTREL_AMAZON_PAGE_BASE "https://www.amazon.com/gp/mas/dl/android?p="
#endif
#ifndef ZESTREL_APP_STORE_PAGE_BASE
#define ZESTREL_APP_STORE_PAGE_BASE \
    "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?onlyLatestVersion=true&type=Purple+Software&id="
#endif
#ifndef ZESTREL_APP_STORE_ID
#define ZESTREL_APP_STORE_ID ""
#endif

// Whether and when the player may be asked to rate the game, and the game's store page.
class RankManager {
public:
    static const std::shared_ptr<RankManager>& getInstance();
    RankManager();

    bool checkRatingPropose();
    void rateLater();
    void neverProposeToRate();
    // Opens the store page; a second later, on the root clock, the player is never asked
    // again and the handler runs.
    void openRatePage(std::function<void()> handler);
    void openUpdatePage();

    std::string appID() const;
    std::string storeUrl() const;
    // The address opened by both pages.
    std::string StorePage() const;

    // The state as it stands (tests, and the stored record's shape).
    const nlohmann::json& State() const { return mState; }
    // Reads the stored record again (a new run of the program).
    void ReloadForTests();

private:
    void Store();

    nlohmann::json mState;
    std::function<void()> mHandler;
};
