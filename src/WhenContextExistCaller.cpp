#include "WhenContextExistCaller.h"

void WhenContextExistCaller::AddCall(std::function<void()> call)
{
    mCalls.push_back(std::move(call));
}

void WhenContextExistCaller::advanceTime(double /*seconds*/)
{
    if (mCalls.empty())
        return;
    // Taken out first: a call that queues another makes it wait for a later frame.
    std::function<void()> call = std::move(mCalls.front());
    mCalls.pop_front();
    if (call)
        call();
}
