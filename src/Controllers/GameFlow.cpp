#include "Controllers/GameFlow.h"

#include "ZestrelGame.h"

void GameFlow::EnterLevel(int level, bool /*retry*/)
{
    if (ZestrelGame* root = ZestrelGame::Instance())
        root->OnLevelEnter(level);
}

void GameFlow::ExitLevel(const std::shared_ptr<ExitLevelParams>& record, bool /*noPopups*/)
{
    mLastExit = record;
}
