#include "engine/timer/TimerScheduler.h"

#include "engine/timer/Timer.h"

#include <algorithm>
#include <chrono>

namespace engine {

std::shared_ptr<TimerScheduler> TimerScheduler::instance()
{
    // Never destroyed: timers held by statics stop themselves from their destructors at exit.
    static auto* scheduler = new std::shared_ptr<TimerScheduler>([] {
        auto created = std::make_shared<TimerScheduler>();
        MainThreadPoll::add(created);
        return created;
    }());
    return *scheduler;
}

void TimerScheduler::setTimeSource(TimeSource source) { source_ = std::move(source); }

double TimerScheduler::now() const
{
    if (source_)
        return source_();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void TimerScheduler::stopAll()
{
    // Copies: stopping changes the list.
    auto running = running_;
    for (auto& timer : running)
        if (timer)
            timer->stop();
}

size_t TimerScheduler::runningCount() const
{
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const auto& t) { return t != nullptr; }));
}

void TimerScheduler::schedule(const std::shared_ptr<Timer>& timer)
{
    timer->order_ = ++sequence_;
    running_.push_back(timer);
}

void TimerScheduler::unschedule(const Timer* timer)
{
    for (auto& entry : running_)
        if (entry.get() == timer) {
            // Released after the slot is empty: the timer's end may call back in here.
            auto released = std::move(entry);
            entry = nullptr;
            holes_ = true;
            break;
        }
    compact();
}

void TimerScheduler::poll()
{
    if (polling_)
        return;
    const double current = now();
    for (const auto& timer : running_)
        if (timer && timer->due_ <= current)
            firing_.push_back(timer);
    if (firing_.empty())
        return;
    std::sort(firing_.begin(), firing_.end(), [](const auto& a, const auto& b) {
        return a->due_ != b->due_ ? a->due_ < b->due_ : a->order_ < b->order_;
    });
    polling_ = true;
    struct Done {
        TimerScheduler& self;
        ~Done()
        {
            self.firing_.clear();
            self.polling_ = false;
            self.compact();
        }
    } done{*this};
    // A timer stopped or restarted by an earlier tick in this poll is checked again.
    for (const auto& timer : firing_)
        if (timer->running_ && timer->due_ <= current)
            timer->fire(current);
}

void TimerScheduler::compact()
{
    if (polling_ || !holes_)
        return;
    running_.erase(std::remove(running_.begin(), running_.end(), nullptr), running_.end());
    holes_ = false;
}

} // namespace engine
