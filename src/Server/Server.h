/*
 * Defines the words a request is made of and the four calls that send one, each paired with a
 * builder that gives its URL. A selector is compared by its text inside the builder of its own
 * verb, so one word can serve several verbs, as "gifts" does for DEL_GIFTS and PUT_GIFT. Some
 * selectors are path text and others are only keys that a builder translates, so changing a value
 * may change a URL or just a comparison.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

// The game-server client for one user and one access token: builds each request's URL and
// sends it as its own request object.
class Server {
public:
    using ResultHandler = std::function<void(const nlohmann::json&)>;
    using ErrorHandler = std::function<void()>;
    using Options = std::map<std::string, std::string>; // start, end, map_id

    // Follows StartParams::RestUrl() directly and is closed with a slash to form SERVER.
    static constexpr const char* REST_V = "v0.3";
    // Opens the query. A format passed in its place must also start with "?", since further
    // parameters are added with "&".
    static constexpr const char* RESULT_FORMAT_JSON = "?format=json";
    static constexpr const char* CONTENT_TYPE_JSON = "application/json";
    // The macro has to be defined before this header is read, or nothing that includes it
    // compiles.
    static constexpr const char* APP_VERSION = ZESTREL_APP_VERSION;
    static constexpr const char* METHOD_GET = "get";
    static constexpr const char* METHOD_PUT = "put";
    static constexpr const char* METHOD_POST = "post";
    static constexpr const char* METHOD_DELETE = "delete";

    static constexpr const char* GET_USER_DATA = "";
    static constexpr const char* GET_USER_FRIENDS = "friends";
    static constexpr const char* GET_USER_SCORES = "scores";
    // Reads the options start and end, which count only as a pair, and map_id.
    static constexpr const char* GET_HIGH_SCORES = "highscores";
    // Both product selectors also get the platform and the encoded social currency added to their
    // query.
    static constexpr const char* GET_PRODUCTS_AVAILABLE = "products/available";
    static constexpr const char* GET_PRODUCTS = "products";
    static constexpr const char* GET_INBOX = "inbox";
    // Like GET_UPDATES and GET_PROMOTIONS, fetched without a user in the path and without a
    // format.
    static constexpr const char* GET_CONFIG = "config";
    static constexpr const char* GET_UNLOCKS = "unlocks";
    static constexpr const char* GET_UPDATES = "updates";
    static constexpr const char* GET_PROMOTIONS = "promo";
    // With the map_id option the map becomes a further path segment; without it the plain selector
    // is used.
    static constexpr const char* GET_SUB_LOCATION_PROGRESS = "sublocation";
    static constexpr const char* GET_USER_SETTINGS = "settings";
    static constexpr const char* DEL_GIFTS = "gifts";
    static constexpr const char* DEL_REQUESTS = "requests";
    static constexpr const char* PUT_USER_DATA = "";
    // A key, not path text: the URL reads "gifts/", the id, then "/enable/". PUT_ENABLE_REQUEST
    // works the same way with "requests/".
    static constexpr const char* PUT_ENABLE_GIFT = "enableGifts";
    static constexpr const char* PUT_ENABLE_REQUEST = "enableRequests";
    static constexpr const char* PUT_UNLOCK_CHAPTER = "chapters";
    // This and the next two become "levels/", the id and an ending, and they are the only put
    // selectors that take map_id.
    static constexpr const char* PUT_LEVEL_START = "start";
    static constexpr const char* PUT_LEVEL_WIN = "win";
    // The value is only compared; the URL says "loss".
    static constexpr const char* PUT_LEVEL_LOOSE = "los";
    static constexpr const char* PUT_GIFT = "gifts";
    static constexpr const char* PUT_REQUESTS = "requests";
    static constexpr const char* PUT_USE_PRODUCT = "products";
    static constexpr const char* PUT_DEVICES = "devices";
    static constexpr const char* PUT_FRIENDS = "friends";
    static constexpr const char* POST_USER_DATA = "";
    static constexpr const char* POST_PRODUCTS = "products";
    static constexpr const char* POST_GUEST_REGISTER = "register";
    static constexpr const char* POST_MERGE_GUEST = "merge-user";
    // Carries one chunk of the offline queue for each request.
    static constexpr const char* POST_OFFLINE_SYNC = "batch";

    Server(std::string userId, std::string accessToken);

    // These members are const, so a Server cannot be assigned or moved to another user;
    // OfflineSync makes a new one for each batch.
    const std::string SERVER;
    // Sits beside the versioned root, not under it.
    const std::string CROSS_DOMAIN_URL;
    const std::string USER_ID;
    const std::string ACCESS_TOKEN;

    // A non-empty userId replaces USER_ID both in the user path and for the digest. No body is
    // sent, and a failure is not queued.
    void get(const std::string& selector, ResultHandler onResult, ErrorHandler onError, const std::string& format = "",
        const std::string& contentType = "", const std::string& userId = "", const Options& options = {});
    // Offline: sends nothing, calls nothing and returns the full URL; else sends and returns "".
    std::string put(const std::string& selector, ResultHandler onResult, ErrorHandler onError,
        const std::string& format = "", const std::string& contentType = "", const std::string& pathId = "",
        const nlohmann::json& body = nullptr, const std::string& userId = "", bool syncLater = false,
        const Options& options = {});
    using BodySigner = std::function<void(nlohmann::json& body, const std::string& realm, const std::string& nonce)>;
    // Always acts for USER_ID. The signer is handed to the request, which runs it before each
    // attempt, so a body can be signed again under a new nonce.
    void post(const std::string& selector, ResultHandler onResult, ErrorHandler onError, const std::string& format = "",
        const std::string& contentType = "", const nlohmann::json& body = nullptr, bool syncLater = false,
        BodySigner signer = {});
    // pathId matters for DEL_GIFTS and DEL_REQUESTS, where it is encoded as one segment.
    void del(const std::string& selector, ResultHandler onResult, ErrorHandler onError, const std::string& format = "",
        const std::string& contentType = "", const std::string& pathId = "", const Options& options = {});

    // The URLs, as sent.
    std::string GetUrl(const std::string& selector, const std::string& format, const std::string& userId,
        const Options& options);
    std::string PutUrl(const std::string& selector, const std::string& format, const std::string& pathId,
        const std::string& userId, const Options& options) const;
    std::string PostUrl(const std::string& selector, const std::string& format) const;
    std::string DelUrl(const std::string& selector, const std::string& format, const std::string& pathId) const;

    // An id from an answer, as one path segment; empty when it is no plain id.
    static std::string PathSegment(const std::string& id);

    // Returned by reference, so it can be set back to false; the next user-data URL then carries
    // "&newSession=true" again.
    static bool& user_data_retrieved_once();
    static std::string Base64(const std::string& text);

private:
    // digestUser selects the secret and may differ from USER_ID. A null body means the request has
    // none.
    void Send(const std::string& method, const std::string& digestUser, const std::string& url,
        const std::string& contentType, const nlohmann::json& body, bool syncLater, ResultHandler onResult,
        ErrorHandler onError, BodySigner signer = {});
};
