/*
 * Turns each typed method into a call of the same name on the analytics extension. Arguments go by
 * position, without names, so their order must match what the extension expects. Answers are not
 * looked at.
 */
#include "Server/kontagent/NativeKontagent.h"

NativeKontagent::NativeKontagent()
    : NativeExtensionWrapper(ExtensionContext::ANALYTICS)
{
}

void NativeKontagent::applicationAdded() { Call("applicationAdded"); }

void NativeKontagent::createSession(const std::string& apiKey, const std::string& sdkMode)
{
    Call("createSession", {apiKey, sdkMode});
}

void NativeKontagent::customEvent(const std::string& eventName, const std::string& st1, const std::string& st2,
    const std::string& st3, const std::string& l, const std::string& v, const std::string& data)
{
    // data is already JSON text here, not an object.
    Call("customEvent", {eventName, st1, st2, st3, l, v, data});
}

// The value goes as a number, unlike the texts of the other calls.
void NativeKontagent::revenueTracking(std::int32_t value, const std::string& tu) { Call("revenueTracking", {value, tu}); }

void NativeKontagent::sendDeviceInformation(const std::string& v_maj) { Call("sendDeviceInformation", {v_maj}); }

void NativeKontagent::startSession() { Call("startSession"); }

void NativeKontagent::stopSession() { Call("stopSession"); }
