#pragma once

#include "Server/push/IPush.h"
#include "Server/push/PushServices.h"

#include <memory>
#include <string>

// The product's sender id at the Android push service, a setting of the build.
#ifndef ZESTREL_ANDROID_GCM_PROJECT_ID
#define ZESTREL_ANDROID_GCM_PROJECT_ID ""
#endif

// A push token as it may be shown or logged: its first characters and its length only.
std::string MaskedToken(const std::string& token);

// The services keep the handlers a source gives them for the whole run; a handler reaches
// its source's state through a weak handle, so a source dropped before its token comes is
// never called back.
struct PushSourceState {
    IPush::TokenFunction onToken;
    std::string token;
};

class IosNotifications : public IPush {
public:
    void init(const std::string& senderId, TokenFunction onToken) override;

private:
    std::shared_ptr<PushSourceState> mState = std::make_shared<PushSourceState>();
};

class AndroidNotifications : public IPush {
public:
    void init(const std::string& senderId, TokenFunction onToken) override;

private:
    std::shared_ptr<PushSourceState> mState = std::make_shared<PushSourceState>();
};

// The registration id of the Kindle messaging extension, passed on once.
class NativeAmazonMessaging {
public:
    static constexpr const char* REGISTRATION_ID_RECIVED = "registrationIdRecived";
    static const std::shared_ptr<NativeAmazonMessaging>& getInstance();
    NativeAmazonMessaging();
    void registerDevice();
    // Listens for REGISTRATION_ID_RECIVED; an empty function stops listening.
    void SetRegistrationListener(std::function<void(const std::string& registrationId)> listener);

private:
    std::shared_ptr<PushServices::KindleMessagingExtension> mContext;
    std::function<void(const std::string&)> mListener;
};

class AmazonMessaging : public IPush {
public:
    void init(const std::string& senderId, TokenFunction onToken) override;
    const std::string& Token() const { return mState->token; }

private:
    std::shared_ptr<PushSourceState> mState = std::make_shared<PushSourceState>();
};

// Picks the token source of this platform, once.
class TokenGetter {
public:
    static constexpr const char* ANDROID_GCM_PROJECT_ID = ZESTREL_ANDROID_GCM_PROJECT_ID;
    void init(IPush::TokenFunction onToken);
    bool HasSource() const { return static_cast<bool>(pushImplementation); }

private:
    std::shared_ptr<IPush> pushImplementation;
};
