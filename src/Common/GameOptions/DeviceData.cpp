#include "Common/GameOptions/DeviceData.h"

#include "engine/core/Log.h"

#include <set>

namespace {

std::set<std::string>& Unsaved()
{
    static std::set<std::string> names;
    return names;
}

// Every record holds its object under "object", beside whatever else older runs kept there.
// The game never stores a null object: one found there is damage, like any value its reader
// cannot use.
DeviceData::Shape Wrapped(const DeviceData::Shape& shape)
{
    return [shape](const nlohmann::json& record) {
        if (!record.is_object())
            return false;
        const auto found = record.find("object");
        return found != record.end() && !found->is_null() && (!shape || shape(*found));
    };
}

void WarnUnsaved(const std::string& name, const std::string& why)
{
    // Play goes on without this record; saying so once while it lasts is enough.
    if (Unsaved().insert(name).second)
        engine::Log::warning("Device record \"" + name + "\" is not saved: " + why);
}

} // namespace

DeviceData::Reading DeviceData::Read(const std::string& name, const Shape& shape)
{
    try {
        Reading reading = engine::DeviceRecords::forApplication().load(name, Wrapped(shape));
        if (reading.value)
            reading.value = reading.value->at("object");
        return reading;
    } catch (const std::exception& error) {
        engine::Log::debug("DeviceData::getObject " + name + ": " + error.what());
        return {};
    }
}

nlohmann::json DeviceData::getObject(const std::string& name, const Shape& shape)
{
    return Read(name, shape).value.value_or(nullptr);
}

void DeviceData::setObject(const std::string& name, const nlohmann::json& value)
{
    // Stored, it would read as damage: the record keeps what it holds.
    if (value.is_null()) {
        WarnUnsaved(name, "there is no value to store");
        return;
    }
    try {
        const engine::DeviceRecords records = engine::DeviceRecords::forApplication();
        nlohmann::json record = records.read(name, Wrapped({})).value_or(nlohmann::json::object());
        record["object"] = value;
        records.write(name, record, false, Wrapped({}));
        Unsaved().erase(name);
    } catch (const std::exception& error) {
        WarnUnsaved(name, error.what());
    }
}

void DeviceData::deleteObject(const std::string& name)
{
    try {
        engine::DeviceRecords::forApplication().remove(name);
    } catch (const std::exception& error) {
        engine::Log::debug("DeviceData::deleteObject " + name + ": " + error.what());
    }
}

std::vector<std::string> DeviceData::Names() { return engine::DeviceRecords::forApplication().names(); }
