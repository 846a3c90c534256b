#include "Common/PopupLibrary/NetworkActivityMobile.h"

#include "Common/GameOptions/MenuParameters.h"

void NetworkActivityMobile::turnOn(const std::string& /*message*/)
{
    mOn = true;
    MenuParameters::network_activity = true;
}

void NetworkActivityMobile::turnOff()
{
    mOn = false;
    MenuParameters::network_activity = false;
}
