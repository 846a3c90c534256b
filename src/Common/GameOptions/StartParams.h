#pragma once

#include <map>
#include <string>
#include <string_view>

// The start parameters: handed over by the hosting page on the web, built in on mobile.
// Filled once by Init before the display engine starts; fixed afterwards except
// BonusLocationMapId.
class StartParams {
public:
    // Named values as the page hands them over; a key without a value is left out.
    using Params = std::map<std::string, std::string>;

    StartParams() = delete;

    static void Init(const Params& params);

    static bool IsAudienceA() { return sAudienceTag == "a"; }
    static bool IsAudienceB() { return sAudienceTag == "b"; }
    static bool IsAudienceDef() { return sAudienceTag == "def"; }
    static bool IsTesting() { return sEnvironment == "test"; }
    static bool IsProduction() { return sEnvironment == "production"; }
    static bool IsPreview() { return sEnvironment == "preview"; }
    static bool IsLocalBuild() { return sIsLocalBuild; }
    // "<environment>/<audience>/", the folder of the files kept per audience on the asset host;
    // an unknown environment raises the fatal error with the given text.
    static std::string AudienceFolder(const std::string& unknownEnvironmentError);
    static bool IsNewUser() { return sIsNewUser; }
    static bool ShowAlternativeMap() { return sShowAlternativeMap; }

    static const std::string& BgAssetsURL() { return sBgAssetsURL; }
    static const std::string& MapAssetsURL() { return sMapAssetsURL; }
    static const std::string& GamePlayAssetsURL() { return sGamePlayAssetsURL; }
    static const std::string& SharedAssetsURL() { return sSharedAssetsURL; }
    static const std::string& ShopAssetsURL() { return sShopAssetsURL; }
    static const std::string& SoundsAssetsURL() { return sSoundsAssetsURL; }
    static const std::string& TutorialsAssetsURL() { return sTutorialsAssetsURL; }
    static const std::string& XMLsAssetsURL() { return sXMLsAssetsURL; }
    static const std::string& RestUrl() { return sRestUrl; }
    static const std::string& RestXMLSocket() { return sRestXMLSocket; }
    // The social network the page logs in to (its start parameter socialUrl), without the
    // closing "/"; empty when the page names none or names one that is not plain HTTPS.
    static const std::string& SocialUrl() { return sSocialUrl; }
    static const std::string& BonusLocationEndTime() { return sBonusLocationEndTime; }
    static const std::string& BonusLocationMapId() { return sBonusLocationMapId; }
    static void BonusLocationMapId(const std::string& value) { sBonusLocationMapId = value; }
    static void RestUrl(const std::string& value) { sRestUrl = value; }
    static int LocationAutoUnlock() { return sLocationAutoUnlock; }
    static bool AutoPlayOnLocationWB() { return sAutoPlayOnLocationWB; }
    static bool AutoPlayOnLocationWOB() { return sAutoPlayOnLocationWOB; }

    // The built-in game-server address and its socket-policy endpoint.
    static std::string BuiltInRestUrl();
    static std::string BuiltInRestXMLSocket();
    // Whether a host (with an optional port) is one the build allows the page to name.
    static bool IsAllowedHost(std::string_view host);

private:
    static void InitMobile();
    static void InitWeb(const Params& params);
    static void ReadVersions(const Params& params);

    static bool sIsLocalBuild;
    static std::string sServerProtocol;
    static std::string sCdn;
    static std::string sAudienceTag;
    static std::string sVersionPrefix;
    static std::string sEnvironment;
    static std::string sRestUrl;
    static std::string sRestXMLSocket;
    static std::string sSocialUrl;
    static int sLocationAutoUnlock;
    static bool sAutoPlayOnLocationWB;
    static bool sAutoPlayOnLocationWOB;
    static std::string sBonusLocationEndTime;
    static std::string sBonusLocationMapId;
    static bool sIsNewUser;
    static bool sShowAlternativeMap;
    static std::map<std::string, std::string> sVersions;
    static std::string sBgAssetsURL;
    static std::string sMapAssetsURL;
    static std::string sGamePlayAssetsURL;
    static std::string sSharedAssetsURL;
    static std::string sShopAssetsURL;
    static std::string sSoundsAssetsURL;
    static std::string sTutorialsAssetsURL;
    static std::string sXMLsAssetsURL;
};
