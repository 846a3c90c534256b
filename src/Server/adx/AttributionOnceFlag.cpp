/*
 * Guards each milestone with a device record, checked before the report and written after it.
 */
#include "Server/adx/AttributionOnceFlag.h"

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/DeviceData.h"
#include "Server/adx/IAdx.h"
#include "ZestrelGame.h"

bool AttributionOnceFlag::IsSet(const std::string& milestone)
{
    // The record's presence alone is the flag; its content is not read.
    return !DeviceData::getObject(RecordName(milestone)).is_null();
}

void AttributionOnceFlag::Report(const std::string& milestone, const std::string& value, const std::string& currency)
{
    if (IsSet(milestone))
        return;
    const auto adx = ZestrelGame::AdxInstrumentationInstance();
    // A missing client or a false answer leaves the flag unset, so the next call reports again.
    if (adx && adx->reportAppEventHandedOver(milestone, value, currency, std::string(CommonConstants::ADX_ANDROID_CLIENT_ID)))
        DeviceData::setObject(RecordName(milestone), {{"event", "send"}});
}
