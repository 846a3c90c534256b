/*
 * Brings a push token from the platform's service to one callback. TokenGetter::init picks a
 * source and passes it the callback; the source keeps it in its shared state, subscribes to its
 * service and runs the callback when a token arrives. The services sit in slots shared by the
 * whole program, so a replacement must be assigned before the source that uses it is initialised.
 * A missing service or a failed registration leaves the callback uncalled.
 */
#include "Server/push/PushSources.h"

#include "Server/push/StandInPush.h"

#include "Common/GameOptions/MenuParameters.h"
#include "Controllers/PlatformUtility.h"
#include "ZestrelConsole/Console.h"
#include "ZestrelGame.h"
#include "engine/core/Log.h"

#include <stdexcept>

std::shared_ptr<PushServices::RemoteNotifications>& PushServices::Ios()
{
    static std::shared_ptr<RemoteNotifications> service = StandInPush::Ios();
    return service;
}

std::shared_ptr<PushServices::AndroidPush>& PushServices::Android()
{
    static std::shared_ptr<AndroidPush> service = StandInPush::Android();
    return service;
}

std::shared_ptr<PushServices::KindleMessagingExtension>& PushServices::Kindle()
{
    static std::shared_ptr<KindleMessagingExtension> extension = StandInPush::Kindle();
    return extension;
}

std::string MaskedToken(const std::string& token)
{
    // A text of 8 characters or fewer becomes all stars, since six shown characters would give
    // away nearly all of it. A token of 20 characters shows its first six, then "... (20
    // characters)".
    if (token.size() <= 8)
        return std::string(token.size(), '*');
    return token.substr(0, 6) + "... (" + std::to_string(token.size()) + " characters)";
}

void IosNotifications::init(const std::string&, TokenFunction onToken)
{
    // Stored before subscribing, so a token reported during Subscribe already finds its function.
    mState->onToken = std::move(onToken);
    const auto service = PushServices::Ios();
    if (!service || service->SupportedStyles().empty()) {
        engine::Log::info("APNS Not Supported");
        Console::log("APNS Not Supported");
        return;
    }
    MenuParameters::debug_string += "\nAPNS IS Supported !!!";
    service->Subscribe({"alert", "sound"}, [weak = std::weak_ptr<PushSourceState>(mState)](const std::string& token) {
        const auto state = weak.lock();
        if (!state)
            return;
        // The notes are shown by the settings popup: the token never goes there whole.
        MenuParameters::debug_string += "\ngot TokenHandler event\ntoken is: " + MaskedToken(token);
        if (state->onToken) {
            MenuParameters::debug_string += "\ncall function";
            state->onToken(token);
        }
    });
}

void AndroidNotifications::init(const std::string& senderId, TokenFunction onToken)
{
    mState->onToken = std::move(onToken);
    const auto service = PushServices::Android();
    if (!service)
        return;
    // Setup may throw, and so may the later calls; an error ends the registration with a log line
    // and does not reach the caller of init.
    try {
        service->Setup();
        engine::Log::debug(std::string("push: supported ") + (service->IsSupported() ? "true" : "false") +
            ", version " + service->Version());
        PushServices::AndroidPush::Events events;
        // Weak: the service keeps its events, which must not keep the service.
        events.registered = [state = std::weak_ptr<PushSourceState>(mState),
                                weak = std::weak_ptr<PushServices::AndroidPush>(service)] {
            // The event carries no token, so the handler asks the service for it. Both handles
            // must still be alive: the service to read from and the state to deliver to.
            const auto source = weak.lock();
            const auto held = state.lock();
            if (source && held && held->onToken)
                held->onToken(source->DeviceToken());
        };
        events.other = [](const std::string& line) { engine::Log::debug("push: " + line); };
        // The events go in before Register, so a service that answers at once has handlers to
        // call.
        service->Subscribe(std::move(events));
        service->Register(senderId);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("push: registration failed: ") + error.what());
    }
}

const std::shared_ptr<NativeAmazonMessaging>& NativeAmazonMessaging::getInstance()
{
    static const std::shared_ptr<NativeAmazonMessaging> instance = std::make_shared<NativeAmazonMessaging>();
    return instance;
}

NativeAmazonMessaging::NativeAmazonMessaging()
{
    // The constructor has to be public for make_shared, so this flag enforces the single instance:
    // a second construction throws.
    static bool made = false;
    if (made)
        throw std::logic_error("This is a singleton, use getInstance(), do not call the constructor directly.");
    made = true;
    // The extension is read from its slot once, here; assigning the slot after the first
    // getInstance has no effect on this object.
    mContext = PushServices::Kindle();
    if (mContext)
        mContext->OnStatus([this](const std::string& code, const std::string& level) {
            // A copy: the listener may replace itself while it runs.
            if (code == "registrationId" && mListener) {
                const auto listener = mListener;
                listener(level);
            }
        });
}

void NativeAmazonMessaging::registerDevice()
{
    if (mContext)
        mContext->Call("registerDevice");
}

void NativeAmazonMessaging::SetRegistrationListener(std::function<void(const std::string&)> listener)
{
    mListener = std::move(listener);
}

void AmazonMessaging::init(const std::string&, TokenFunction onToken)
{
    // The listener belongs to the one shared wrapper, so a second source that registers before the
    // first has its id takes the listener over.
    mState->onToken = std::move(onToken);
    const auto& wrapper = NativeAmazonMessaging::getInstance();
    wrapper->SetRegistrationListener([weak = std::weak_ptr<PushSourceState>(mState)](const std::string& registrationId) {
        // Once: the listener goes before the function runs.
        NativeAmazonMessaging::getInstance()->SetRegistrationListener(nullptr);
        const auto state = weak.lock();
        if (!state)
            return;
        state->token = registrationId;
        if (state->onToken)
            state->onToken(state->token);
    });
    // Asked only after the listener is set, since an id that arrives with no listener is dropped.
    wrapper->registerDevice();
}

void TokenGetter::init(IPush::TokenFunction onToken)
{
    // The first choice stays: a later call returns here and its callback is not used.
    if (pushImplementation)
        return;
    if (!ZestrelGame::IsMobile())
        return;
    // Kindle is tested before Android because a Kindle Fire runs an Android-based system and could
    // match both.
    if (PlatformUtility::isIOS())
        pushImplementation = std::make_shared<IosNotifications>();
    else if (PlatformUtility::isKindleFire())
        pushImplementation = std::make_shared<AmazonMessaging>();
    else if (PlatformUtility::isAndroid())
        pushImplementation = std::make_shared<AndroidNotifications>();
    // With no matching platform the pointer stays null, HasSource is false and a later call may
    // try again.
    if (pushImplementation)
        pushImplementation->init(ANDROID_GCM_PROJECT_ID, std::move(onToken));
}
