#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Common/Interfaces/IDeleteable.h"
#include "GamePlay/LevelField/AnimalsActions/Actions/AnimalSteps.h"
#include "TouchableRequests.h"

// Starts one operation on each of several handlers at once and calls back when every one
// that started has finished.
class HandlersJoin : public IDeleteable {
public:
    bool IsActive() const { return mIsActive; }
    void Delete() override { mOnComplete = nullptr; }

protected:
    HandlersJoin(const std::string& className, const std::string& operation, std::vector<AnimalSteps::Step> steps);
    bool Run(std::function<void()> onComplete);

private:
    void OnHandlerComplete();

    std::string mBusyText;
    std::string mUnderZeroText;
    std::vector<AnimalSteps::Step> mSteps;
    int mHandlersToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
    TouchableRequests::RequesterId mRequesterId;
};
