#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Resources/SoundsResources.h"
#include "TouchableRequests.h"

// What every road out of a level shares: its active guard with its busy report, the wait
// for the goal displays, and the music fade with a jingle.
class LevelExitRoad : public IDeleteable {
public:
    using JingleGetter = std::shared_ptr<engine::Sound> (SoundsResources::*)() const;

    bool IsActive() const { return mIsActive; }
    void Delete() override { *mAlive = false; }

protected:
    // Fatal with the text while a road of this handler runs; else active and busy.
    void Begin(const std::string& fatalText);
    // Inactive and idle again.
    void End();
    // Calls back once the goal displays rest (at once when there are none), unless the
    // handler was deleted meanwhile.
    void WaitForGoalDisplays(std::function<void()> then);
    // The notice never covers a lesson: a running one closes first.
    void WaitForLessonEnd(std::function<void()> then);
    void FadeMusicAndPlay(JingleGetter jingle);
    // A callback that runs only while the handler lives.
    std::function<void()> Guarded(std::function<void()> callback);

private:
    bool mIsActive = false;
    TouchableRequests::RequesterId mRequesterId = TouchableRequests::NewRequesterId();
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
