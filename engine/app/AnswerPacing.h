#pragma once

#include "engine/app/Application.h"
#include "engine/net/HttpClient.h"

#include <chrono>
#include <thread>

namespace engine {

// Headless frames step as fast as the machine runs them, so while a request on the network
// is out they must run no faster than real time: the game's own time limits (a purchase's
// wait, a login's) then never run out sooner than on a device, however slowly a loaded machine
// answers. (Files decoded on the workers are no such answer: the game waits for them without
// a limit, and its loading moves on by frames.)
class AnswerPacing {
public:
    static bool answerOut() { return HttpClient::pendingEverywhere() > 0; }

    // Taken just before a frame; the frame's end waits out the rest of its 1/60 s when an
    // answer was out as it began.
    AnswerPacing()
        : due_(std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(Application::HEADLESS_STEP))),
          paced_(answerOut())
    {
    }
    ~AnswerPacing()
    {
        if (paced_)
            std::this_thread::sleep_until(due_);
    }
    AnswerPacing(const AnswerPacing&) = delete;
    AnswerPacing& operator=(const AnswerPacing&) = delete;

private:
    std::chrono::steady_clock::time_point due_;
    bool paced_;
};

} // namespace engine
