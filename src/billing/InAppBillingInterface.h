#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

// What one store adapter offers the facade. Exactly one of the three functions reports a
// purchase's outcome: success with the store's result, failure with one informative value,
// or cancel.
class InAppBillingInterface {
public:
    using SuccessHandler = std::function<void(const nlohmann::json& result)>;
    using FailHandler = std::function<void(const nlohmann::json& value)>;
    using CancelHandler = std::function<void()>;

    virtual ~InAppBillingInterface() = default;
    virtual bool isSupported() = 0;
    virtual void purchase(const std::string& productId, SuccessHandler onSuccess, FailHandler onFail,
        CancelHandler onCancel) = 0;
};
