/*
 * Runs one countdown pulse on the fires that have a counter and tells the caller when the last
 * pulse has ended. StartDecrementing walks the field, hands the same callback to those fires and
 * counts them in mFiresToComplete; OnDecrementCounterComplete takes one off per answer and ends
 * the run at zero. During a run the handler is reported active to GamePlay under its own requester
 * id.
 */
#include "GamePlay/LevelField/ObstaclesActions/FireCounterDecrementHandler.h"

#include <utility>

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/FireItem/FireItem.h"
#include "GamePlay/LevelField/LevelField.h"

FireCounterDecrementHandler::FireCounterDecrementHandler()
    : mOnePulseDone([this] { OnDecrementCounterComplete(); })
    , mRequester(TouchableRequests::NewRequesterId())
{
}

bool FireCounterDecrementHandler::StartDecrementing(std::function<void()> onComplete)
{
    if (mIsActive)
        UtilFunctions::FatalError("FireCounterDecrementHandler::StartDecrementing - called when is active");
    mIsActive = true;
    mOnComplete = std::move(onComplete);
    GamePlay::ReportActive(mRequester);
    mFiresToComplete = 0;
    if (const auto field = GamePlay::LevelFieldInstance())
        field->ForEachItem([this](int, int, const std::shared_ptr<VisibleItem>& item) {
            if (!item->IsFire())
                return;
            auto& fire = static_cast<FireItem&>(*item);
            if (!fire.HaveCounter())
                return;
            ++mFiresToComplete;
            fire.DecrementCounter(mOnePulseDone);
        });
    if (mFiresToComplete > 0)
        return true;
    // Nothing was started, so the stored callback is dropped uncalled; the caller goes on by the
    // false result.
    mIsActive = false;
    mOnComplete = nullptr;
    GamePlay::ReportIdle(mRequester);
    return false;
}

void FireCounterDecrementHandler::OnDecrementCounterComplete()
{
    if (--mFiresToComplete < 0)
        UtilFunctions::FatalError("FireCounterDecrementHandler::OnDecrementCounterComplete - counter is under zero");
    if (mFiresToComplete > 0)
        return;
    // The run is closed before the callback, which may therefore start a new one without the fatal
    // error.
    mIsActive = false;
    GamePlay::ReportIdle(mRequester);
    if (auto callback = std::exchange(mOnComplete, nullptr))
        callback();
}

void FireCounterDecrementHandler::Delete()
{
    if (mIsActive)
        GamePlay::ReportIdle(mRequester);
    mIsActive = false;
    mOnComplete = nullptr;
}
