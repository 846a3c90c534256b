#pragma once

#include "Server/facebook/IFacebook.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// An app request whose outcome the player is shown: busy from the ask until the network has
// confirmed it (the social request, then its record on the game server where it has one),
// and back as it was when it will not be confirmed. A failure shows the no-connection
// notice; a request the player closed shows nothing. No answer within the limit of the
// game's clock counts as a failure; an answer that comes later is still taken.
namespace engine {
class DisplayObject;
}

class ConfirmedAppRequest {
public:
    enum class Outcome { Sent, Cancelled, Failed };
    using OnOutcome = std::function<void(Outcome)>;
    // The record of a confirmed request on the game server; told whether it was stored.
    using Record = std::function<void(const AppRequestHandlerData& data, std::function<void(bool stored)> done)>;

    static constexpr double ANSWER_LIMIT_SECONDS = 60;

    ConfirmedAppRequest() = delete;
    // onOutcome is told Failed or Cancelled at most once before a Sent, and Sent at most once.
    static void Send(const std::vector<std::string>& recipients, const std::string& message, AppRequestHandlerData data,
        Record record, OnOutcome onOutcome);
    // The look of a control whose request is on its way: it pulses and takes no touch;
    // false gives it back as it was.
    static void ShowBusy(const std::shared_ptr<engine::DisplayObject>& control, bool busy);
    static constexpr float BUSY_ALPHA = 0.35f;
    static constexpr float BUSY_HIGH_ALPHA = 0.7f;
};
