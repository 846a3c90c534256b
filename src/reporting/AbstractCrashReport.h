#pragma once

#include "reporting/CrashModel.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Lifecycle;
struct HttpResponse;
}

namespace reporting {

// One upload of a crash report: the text it carries and whether it resends a stored one.
class HttpClient {
public:
    HttpClient(std::string log, bool isSharedObject, std::string url = "", int timeoutMilliseconds = 60000)
        : log(std::move(log)), isSharedObject(isSharedObject), url(std::move(url)), timeoutMilliseconds(timeoutMilliseconds)
    {
    }
    std::string log;
    bool isSharedObject;
    std::string url;
    int timeoutMilliseconds;
};

} // namespace reporting

// The crash reporter's base: the hook for uncaught errors, the store of undelivered
// reports with their resending, and leaving the game after a report.
class AbstractCrashReport {
public:
    virtual ~AbstractCrashReport();
    AbstractCrashReport(const AbstractCrashReport&) = delete;
    AbstractCrashReport& operator=(const AbstractCrashReport&) = delete;

    // Sends a new report of the error text; with the flag set the game closes once the
    // upload has an answer or has failed.
    virtual void submitCrashLog(const std::string& stackTrace, bool exitFromApplication);

    const CrashModel& Store() const { return *crashModel; }
    // The error text of an uncaught error as the hook reports it (message, then stack).
    static std::string ErrorText(const std::string& message, const std::string& stack);
    // Ids of the spurious errors of the secure-socket layer, ignored.
    static bool IsIgnoredError(int id) { return id == 2002 || id == 2029; }

protected:
    // self: the subclass itself; anything else is refused.
    AbstractCrashReport(AbstractCrashReport* self, std::shared_ptr<engine::Lifecycle> errors, const std::string& storeName,
        int maxCrashes);
    // The start steps, run by the subclass once its own fields are in place.
    void Start();

    virtual void submitSOCrashLog(const std::string& log);
    // An upload's answer (any status) and its failure to get one.
    virtual void onStatus(const reporting::HttpClient& upload, const engine::HttpResponse& answer);
    virtual void onError(const reporting::HttpClient& upload, const engine::HttpResponse& answer);
    void ExitGame();

    bool exitFromApplication = true;
    std::unique_ptr<CrashModel> crashModel;
    std::shared_ptr<engine::Lifecycle> mErrors;
    // Lets upload answers tell whether the reporter still exists.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
