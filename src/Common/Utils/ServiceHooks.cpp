#include "Common/Utils/ServiceHooks.h"

ServiceHooks::Hooks& ServiceHooks::Get()
{
    static Hooks hooks;
    return hooks;
}

void ServiceHooks::Reset()
{
    Get() = Hooks{};
}
