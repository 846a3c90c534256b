#include "Model/GameDates.h"

#include "Common/GameOptions/MenuParameters.h"
#include "ZestrelGame.h"

const std::shared_ptr<GameDates>& GameDates::getInstance()
{
    static const std::shared_ptr<GameDates> instance = std::make_shared<GameDates>();
    return instance;
}

void GameDates::CallbackOnProgress(std::function<void(double)> callback)
{
    mOnProgress = std::move(callback);
    ReportProgress();
}

void GameDates::ReportProgress()
{
    // A finished load stays reported as finished until the next load starts counting again,
    // so a callback registered after the data arrived sees it complete.
    const double ratio = static_cast<double>(mStepsDone) / LOAD_STEPS;
    if (mOnProgress)
        mOnProgress(ratio > 0.99 ? 1.0 : ratio);
}

void GameDates::LoadAsGuest()
{
    LoadUserData("guest-" + std::string("local"));
}

void GameDates::LoadUserData(const std::string& userId)
{
    mLoading = true;
    mStepsDone = 0;
    current_user_id = userId;
    MenuParameters::guest_loaded = userId.find('-') != std::string::npos;
    auto record = std::make_shared<User>();
    record->user_id = userId;
    record->life = FULL_LIVES;
    record->scores.resize(1);
    record->locale = "en";
    user = std::move(record);
    FirstTimeEnter = user->level == 0;
    friends.clear();
    // Data, friends, scores, high scores, products, inbox, unlocks and settings.
    for (int step = 0; step < LOAD_STEPS; ++step)
        CompleteStep();
}

void GameDates::CompleteStep()
{
    ++mStepsDone;
    const bool done = mStepsDone >= LOAD_STEPS;
    ReportProgress();
    if (!done)
        return;
    mLoading = false;
    if (ZestrelGame* root = ZestrelGame::Instance()) {
        root->SetMusicEnabled(user->music == 1);
        root->SetSFXEnabled(user->sound == 1);
        root->DataLoaded();
    }
}
