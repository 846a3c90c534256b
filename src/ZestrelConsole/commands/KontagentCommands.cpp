/*
 * Passes fixed test values to the sender kept since construction, skipping that step when it is
 * null, then raises an alert.
 */
#include "ZestrelConsole/commands/KontagentCommands.h"

#include "Server/kontagent/AbstractKontagent.h"
#include "ZestrelGame.h"

KontagentCommands::KontagentCommands(ConsoleAlertFunction alert)
    : KontagentCommands(ZestrelGame::KontagentInstance(), std::move(alert))
{
}

// The alert needs a target: both commands call it unchecked, and an empty std::function throws.
KontagentCommands::KontagentCommands(std::shared_ptr<AbstractKontagent> sender, ConsoleAlertFunction alert)
    : mSender(std::move(sender)), mAlert(std::move(alert))
{
}

void KontagentCommands::customEvent()
{
    if (mSender)
        mSender->customEvent(EVENT_NAME, "", "", "", "", "");
    mAlert(SENT);
}

void KontagentCommands::revenueTracking()
{
    if (mSender)
        mSender->revenueTracking(TEST_REVENUE, "");
    mAlert(SENT);
}
