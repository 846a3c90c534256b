#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>

class ExitLevelParams;

// The argument record handed over with a popup id: named values whose keys depend on the
// popup, plus the call-backs and the exit record that plain values cannot carry. A
// default-made record is "none", which some popups treat apart from an empty record.
class PopupArgs {
public:
    using Function = std::function<void()>;

    PopupArgs() = default;
    PopupArgs(std::nullptr_t) {}
    PopupArgs(nlohmann::json::initializer_list_t values) : mPresent(true), mValues(values) {}

    // An empty record that is present.
    static PopupArgs Record()
    {
        PopupArgs args;
        args.mPresent = true;
        return args;
    }

    bool IsNone() const { return !mPresent; }
    bool Has(const std::string& key) const
    {
        return mValues.contains(key) || mFunctions.count(key) > 0 || (key == "exit_params" && mExitParams);
    }
    const nlohmann::json& Values() const { return mValues; }

    PopupArgs& Set(const std::string& key, nlohmann::json value)
    {
        mPresent = true;
        mValues[key] = std::move(value);
        return *this;
    }
    PopupArgs& SetFunction(const std::string& key, Function function)
    {
        mPresent = true;
        mFunctions[key] = std::move(function);
        return *this;
    }
    PopupArgs& SetExitParams(std::shared_ptr<ExitLevelParams> record)
    {
        mPresent = true;
        mExitParams = std::move(record);
        return *this;
    }

    // The function of the key, or an empty one.
    Function GetFunction(const std::string& key) const
    {
        const auto found = mFunctions.find(key);
        return found == mFunctions.end() ? Function() : found->second;
    }
    const std::shared_ptr<ExitLevelParams>& ExitParams() const { return mExitParams; }
    int GetInt(const std::string& key, int fallback = 0) const
    {
        const auto found = mValues.find(key);
        return found != mValues.end() && found->is_number() ? static_cast<int>(found->get<double>()) : fallback;
    }
    bool GetBool(const std::string& key, bool fallback = false) const
    {
        const auto found = mValues.find(key);
        return found != mValues.end() && found->is_boolean() ? found->get<bool>() : fallback;
    }
    std::string GetString(const std::string& key, const std::string& fallback = "") const
    {
        const auto found = mValues.find(key);
        return found != mValues.end() && found->is_string() ? found->get<std::string>() : fallback;
    }

private:
    bool mPresent = false;
    nlohmann::json mValues = nlohmann::json::object();
    std::map<std::string, Function> mFunctions;
    std::shared_ptr<ExitLevelParams> mExitParams;
};
