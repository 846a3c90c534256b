/*
 * Runs the life of a crash report around an upload that the subclass performs. Start hooks
 * uncaught errors and resends the oldest stored report; the subclass's upload then comes back
 * through onStatus or onError. A new report is stored only when it was not delivered, a stored one
 * is taken out once it was, and each such delivery sends the next. After a new report's outcome
 * the game may be asked to exit.
 */
#include "reporting/AbstractCrashReport.h"

#include "engine/app/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/net/HttpResponse.h"

#include <stdexcept>

AbstractCrashReport::AbstractCrashReport(AbstractCrashReport* self, std::shared_ptr<engine::Lifecycle> errors,
    const std::string& storeName, int maxCrashes)
    : mErrors(std::move(errors))
{
    if (self != this)
        throw std::logic_error(
            "Abstract class did not receive reference to self. AbstractCrashReport cannot be instantiated directly.");
    crashModel = std::make_unique<CrashModel>(storeName, maxCrashes);
}

AbstractCrashReport::~AbstractCrashReport()
{
    *mAlive = false;
}

std::string AbstractCrashReport::ErrorText(const std::string& message, const std::string& stack)
{
    return message + "\n" + stack;
}

void AbstractCrashReport::Start()
{
    exitFromApplication = true;
    if (mErrors) {
        std::weak_ptr<bool> alive = mAlive;
        mErrors->setUncaughtErrorHook([this, alive](const engine::Lifecycle::UncaughtError& error) {
            // A reporter gone leaves the error to the lifecycle's own handling.
            if (alive.expired())
                throw std::runtime_error("the crash reporter is gone");
            // A standard exception while reporting is logged and ends here, so the hook still
            // returns normally to the lifecycle.
            try {
                submitCrashLog(error.message.empty() ? std::string("unknown error") : error.message, true);
            } catch (const std::exception& failure) {
                engine::Log::debug(std::string("crash report: ") + failure.what());
            }
        });
    }
    if (const auto first = crashModel->getFirstCrash())
        submitSOCrashLog(*first);
}

void AbstractCrashReport::submitCrashLog(const std::string&, bool)
{
    throw std::logic_error(
        "Function 'submitCrashLog' from abstract class AbstractCrashReport has not been implemented by subclass ");
}

void AbstractCrashReport::submitSOCrashLog(const std::string&)
{
    throw std::logic_error(
        "Function 'submitSOCrashLog' from abstract class AbstractCrashReport has not been implemented by subclass ");
}

void AbstractCrashReport::onStatus(const reporting::HttpClient& upload, const engine::HttpResponse& answer)
{
    // Only a 2xx answer means the service has the report; anything else keeps it.
    const bool delivered = answer.status >= 200 && answer.status < 300;
    if (upload.isSharedObject) {
        // A failed resend ends the chain until the next Start: with A and B stored, a 200 for A
        // removes it and sends B, and a 500 for B leaves B stored.
        if (!delivered)
            return;
        crashModel->removeCrash(upload.log);
        if (const auto next = crashModel->getFirstCrash())
            submitSOCrashLog(*next);
        return;
    }
    if (!delivered)
        crashModel->addCrash(upload.log);
    // The flag belongs to the reporter, not to the upload, so the latest value set decides.
    if (exitFromApplication)
        ExitGame();
}

void AbstractCrashReport::onError(const reporting::HttpClient& upload, const engine::HttpResponse&)
{
    if (upload.isSharedObject)
        return;
    crashModel->addCrash(upload.log);
    if (exitFromApplication)
        ExitGame();
}

void AbstractCrashReport::ExitGame()
{
    if (mErrors)
        mErrors->requestExit(1);
}
