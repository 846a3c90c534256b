/*
 * Declares the calls through which the game reaches the analytics extension, taking strings and
 * 32-bit integers, on top of a wrapper base that receives this class as its template argument and
 * so knows the concrete type at compile time.
 */
#pragma once

#include "Server/extensions/NativeExtensionWrapper.h"

#include <cstdint>
#include <string>

// The device's analytics extension.
class NativeKontagent : public NativeExtensionWrapper<NativeKontagent> {
public:
    NativeKontagent();

    void applicationAdded();
    void createSession(const std::string& apiKey, const std::string& sdkMode);
    // data: the JSON text of the extra object.
    void customEvent(const std::string& eventName, const std::string& st1, const std::string& st2, const std::string& st3,
        const std::string& l, const std::string& v, const std::string& data);
    void revenueTracking(std::int32_t value, const std::string& tu);
    void sendDeviceInformation(const std::string& v_maj);
    void startSession();
    void stopSession();
};
