/*
 * Runs one operation over the animals that a given Item test picks out, and joins their callbacks
 * into one completion. Run marks the sweep busy, walks the board row by row and counts the pieces
 * that start; OnActionComplete counts them down and Finish releases the sweep. One object holds a
 * single run at a time, whatever the operation, so two operations sharing it must follow one
 * another.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "Common/Items/Item.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "TouchableRequests.h"
#include "ZestrelGame.h"

// One call over every animal of a kind, in reading order: each animal that starts counts,
// and the caller hears once, after the last one has called back. Busy while it runs.
class AnimalsSweep {
public:
    explicit AnimalsSweep(std::string owner) : mOwner(std::move(owner)), mRequester(TouchableRequests::NewRequesterId()) {}

    bool IsActive() const { return mIsActive; }

    // start(piece, done) says whether the piece started and will call done once.
    template <class Piece, class Start>
    bool Run(const char* operation, bool (Item::*kind)() const, std::function<void()> onComplete, Start&& start)
    {
        if (mIsActive)
            UtilFunctions::FatalError(mOwner + "::" + operation + " - called when is active");
        mIsActive = true;
        mOnComplete = std::move(onComplete);
        GamePlay::ReportActive(mRequester);
        mToComplete = 0;
        if (const auto field = GamePlay::LevelFieldInstance()) {
            const auto level = ZestrelGame::CurrentLevelDataInstance();
            // The current level's size is preferred; the field's own size serves when there is no
            // level data.
            const int width = level ? level->LevelWidth() : field->LevelWidth();
            const int height = level ? level->LevelHeight() : field->LevelHeight();
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const auto& item = field->GetItem(x, y);
                    if (!((*item).*kind)())
                        continue;
                    // Counted ahead of the call and taken back on refusal. With three moles of
                    // which the second refuses, the count goes 1, 2, 1, 2, and two callbacks end
                    // the run.
                    ++mToComplete;
                    // The cast is unchecked, so kind must accept only items that really are a
                    // Piece.
                    if (!start(std::static_pointer_cast<Piece>(item), [this]() { OnActionComplete(); }))
                        --mToComplete;
                }
        }
        if (mToComplete > 0)
            return true;
        // Covers a missing field, no animal of the kind, and animals that all refused.
        Finish(false);
        return false;
    }

    void Drop() { mOnComplete = nullptr; }

private:
    void OnActionComplete()
    {
        if (--mToComplete < 0)
            UtilFunctions::FatalError(mOwner + "::OnActionComplete - counter is under zero");
        if (mToComplete == 0)
            Finish(true);
    }
    void Finish(bool callBack)
    {
        mIsActive = false;
        GamePlay::ReportIdle(mRequester);
        // The sweep is already idle and its slot empty when done runs, so done may start the next
        // Run on the same object.
        auto done = std::exchange(mOnComplete, nullptr);
        if (callBack && done)
            done();
    }

    std::string mOwner;
    TouchableRequests::RequesterId mRequester;
    int mToComplete = 0;
    bool mIsActive = false;
    std::function<void()> mOnComplete;
};
