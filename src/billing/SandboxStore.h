#pragma once

#include "billing/StoreClients.h"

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
    static std::shared_ptr<AppStoreClient> AppStore();
    static std::shared_ptr<AmazonStoreClient> Amazon();
    static std::shared_ptr<GooglePlayClient> GooglePlay();
};
