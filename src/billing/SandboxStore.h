#pragma once

#include "billing/StoreClients.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

// The store clients of the desktop build and the tests: each speaks to the store sandbox
// (its address in ZESTREL_STORE_URL, trusted through the game's certificate authorities)
// and reports what it answers as the platform's client would. Without a sandbox every
// client reports itself unsupported.
class SandboxStore {
public:
    SandboxStore() = delete;
    static std::string Url();
    static void SetUrl(std::string url); // tests; empty: from the environment again
    // How long a store call may take: past the purchase's own wait, so that a late answer
    // is still heard and applied.
    static constexpr double CALL_TIMEOUT_SECONDS = 300;
    // One call of the sandbox's protocol. done gets the answer's JSON, or null and why for a
    // store that refused or could not be reached before the request went out; a store that may
    // have the request and gave no answer reports nothing, as a platform's store would not, and
    // the purchase's wait ends it.
    static void Post(const std::string& path, const nlohmann::json& body,
        std::function<void(const nlohmann::json& answer, const std::string& error)> done);
    static std::shared_ptr<AppStoreClient> AppStore();
    static std::shared_ptr<AmazonStoreClient> Amazon();
    static std::shared_ptr<GooglePlayClient> GooglePlay();
};
