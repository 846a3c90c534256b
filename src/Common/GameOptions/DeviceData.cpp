#include "Common/GameOptions/DeviceData.h"

#include "engine/core/Log.h"
#include "engine/storage/DeviceRecords.h"

nlohmann::json DeviceData::getObject(const std::string& name)
{
    try {
        const auto record = engine::DeviceRecords::forApplication().read(name);
        if (!record || !record->is_object())
            return nullptr;
        const auto found = record->find("object");
        return found == record->end() ? nlohmann::json(nullptr) : *found;
    } catch (const std::exception& error) {
        engine::Log::debug("DeviceData::getObject " + name + ": " + error.what());
        return nullptr;
    }
}

void DeviceData::setObject(const std::string& name, const nlohmann::json& value)
{
    try {
        const engine::DeviceRecords records = engine::DeviceRecords::forApplication();
        nlohmann::json record = records.read(name).value_or(nlohmann::json::object());
        if (!record.is_object())
            record = nlohmann::json::object();
        record["object"] = value;
        records.write(name, record);
    } catch (const std::exception& error) {
        engine::Log::debug("DeviceData::setObject " + name + ": " + error.what());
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
