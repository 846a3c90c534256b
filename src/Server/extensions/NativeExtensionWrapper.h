#pragma once

#include "Server/extensions/ExtensionContext.h"

#include <memory>
#include <stdexcept>
#include <string>

// The shape the wrappers of the device extensions share: one extension context made at
// construction (none where the extension is missing) and one instance at a time.
template <class Derived>
class NativeExtensionWrapper {
public:
    NativeExtensionWrapper(const NativeExtensionWrapper&) = delete;
    NativeExtensionWrapper& operator=(const NativeExtensionWrapper&) = delete;

    // The one instance, made on first use.
    static std::shared_ptr<Derived> getInstance()
    {
        if (auto held = Held().lock())
            return held;
        auto made = std::make_shared<Derived>();
        Held() = made;
        return made;
    }

    bool HasContext() const { return mContext != nullptr; }

protected:
    explicit NativeExtensionWrapper(const char* extensionId)
    {
        if (!Held().expired() || sConstructing)
            throw std::logic_error("This is a singleton, use getInstance(), do not call the constructor directly.");
        sConstructing = true;
        mContext = ExtensionContext::Create(extensionId);
        sConstructing = false;
    }
    ~NativeExtensionWrapper() = default;

    nlohmann::json Call(const std::string& function, const std::vector<nlohmann::json>& arguments = {}) const
    {
        return mContext ? mContext->call(function, arguments) : nlohmann::json();
    }

private:
    static std::weak_ptr<Derived>& Held()
    {
        static std::weak_ptr<Derived> held;
        return held;
    }
    static inline bool sConstructing = false;
    std::shared_ptr<ExtensionContext> mContext;
};
