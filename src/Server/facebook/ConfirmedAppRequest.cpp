/*
 * Runs an app request through the social network and then, if the caller gave a Record, through
 * the game server, and reports one combined outcome. A shared Pending ties together the time
 * limit, the network's callbacks and the record's answer, whichever comes first. Its Tell method
 * is the single gate that filters repeats before the caller hears of them.
 */
#include "Server/facebook/ConfirmedAppRequest.h"

#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/DelayedCall.h"
#include "engine/anim/Tween.h"
#include "engine/display/DisplayObject.h"

#include <memory>
#include <utility>

namespace {

// Kept alive by the callbacks that share it, since Send returns before the answers arrive.
struct Pending {
    ConfirmedAppRequest::OnOutcome onOutcome;
    std::shared_ptr<engine::DelayedCall> limit;
    bool told = false; // Failed or Cancelled said
    bool sent = false;

    void StopLimit()
    {
        if (limit)
            limit->cancel();
        // The delayed call's function holds this object and this object holds the call; the reset
        // breaks that cycle.
        limit.reset();
    }
    void Tell(ConfirmedAppRequest::Outcome outcome)
    {
        // Sent is final, but an earlier failure is not: if the limit passes, Failed is told with
        // its notice, and a confirmation arriving later still gets through as Sent. A second
        // Failed or Cancelled is swallowed.
        if (sent)
            return;
        if (outcome == ConfirmedAppRequest::Outcome::Sent) {
            sent = true;
            StopLimit();
        } else {
            if (told)
                return;
            // Set before the callback runs, so a repeat arriving from inside it is already
            // ignored.
            told = true;
            StopLimit();
            if (outcome == ConfirmedAppRequest::Outcome::Failed)
                if (const auto popups = ZestrelGame::PopupsManagerInstance())
                    popups->ShowPopup(PopupId::NO_CONNECTION_POPUP);
        }
        if (onOutcome)
            onOutcome(outcome);
    }
};

} // namespace

void ConfirmedAppRequest::Send(const std::vector<std::string>& recipients, const std::string& message,
    AppRequestHandlerData data, Record record, OnOutcome onOutcome)
{
    auto pending = std::make_shared<Pending>();
    pending->onOutcome = std::move(onOutcome);
    const auto facebook = ZestrelGame::FacebookInstance();
    if (!facebook) {
        // Here the caller's callback runs before Send returns.
        pending->Tell(Outcome::Failed);
        return;
    }
    // Without a root clock there is no limit, and the outcome waits for the network alone.
    if (const auto clock = ZestrelGame::RootClock())
        pending->limit = clock->delayCall([pending] { pending->Tell(Outcome::Failed); }, ANSWER_LIMIT_SECONDS);
    facebook->AskAppRequest(recipients, message,
        [pending, record = std::move(record)](const AppRequestHandlerData& confirmed) {
            if (!record) {
                pending->Tell(Outcome::Sent);
                return;
            }
            // The limit keeps running while the server stores the record, so it covers both steps
            // together.
            record(confirmed, [pending](bool stored) { pending->Tell(stored ? Outcome::Sent : Outcome::Failed); });
        },
        std::move(data),
        [pending](bool cancelled) { pending->Tell(cancelled ? Outcome::Cancelled : Outcome::Failed); });
}

void ConfirmedAppRequest::ShowBusy(const std::shared_ptr<engine::DisplayObject>& control, bool busy)
{
    if (!control)
        return;
    const auto clock = ZestrelGame::PopupsJuggler();
    // An earlier pulse must go first, or it would keep changing the alpha set below.
    if (clock)
        clock->removeTweens(control);
    control->setTouchable(!busy);
    // Never at full strength while busy, so that it never looks ready for a tap.
    control->setAlpha(busy ? BUSY_HIGH_ALPHA : 1);
    // Fades from 0.7 towards 0.35 and back; without a clock the control just stays at 0.7.
    if (busy && clock)
        clock->tween(control, 0.45)->fadeTo(BUSY_ALPHA).setRepeatCount(0).setReverse(true);
}
