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
DeviceData::Shape Wrapped(const DeviceData::Shape& shape)
{
    return [shape](const nlohmann::json& record) {
        if (!record.is_object())
            return false;
        const auto found = record.find("object");
        return found != record.end() && (found->is_null() || !shape || shape(*found));
    };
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
    try {
        const engine::DeviceRecords records = engine::DeviceRecords::forApplication();
        nlohmann::json record = records.read(name, Wrapped({})).value_or(nlohmann::json::object());
        record["object"] = value;
        records.write(name, record);
        Unsaved().erase(name);
    } catch (const std::exception& error) {
        // Play goes on without this record; saying so once while it lasts is enough.
        if (Unsaved().insert(name).second)
            engine::Log::warning("Device record \"" + name + "\" is not saved: " + error.what());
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
