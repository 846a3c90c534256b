/*
 * Runs a HUDPartsGroup over fake parts to pin how it joins their entry callbacks into one
 * completion and how it forwards calls. The fakes write to the fixture's log, and the completion
 * passed to OnShowingLevel raises done. A test adds its parts first, starts the entry, then
 * releases the LATER parts by hand through Finish.
 */
#include "GamePlay/HUD/HUDPartsGroup.h"
#include "unit/Common/FatalText.h"

#include <gtest/gtest.h>

namespace {

// A part whose entry calls back at once, later on request, or twice.
class FakePart : public IHUD {
public:
    enum Entry { AT_ONCE, LATER, TWICE };
    explicit FakePart(Entry entry, std::vector<std::string>* log, std::string name)
        : mEntry(entry), mLog(log), mName(std::move(name)) {}
    void UpdateHUD() override { mLog->push_back(mName + ".update"); }
    void OnResize() override { mLog->push_back(mName + ".resize"); }
    void OnNormalizeCoords() override {}
    void Delete() override { mLog->push_back(mName + ".delete"); }
    void PrepareForLevelShowing() override { mLog->push_back(mName + ".prepare"); }
    void OnShowingLevel(std::function<void()> onComplete) override
    {
        mPending = std::move(onComplete);
        if (mEntry != LATER)
            Finish();
    }
    void AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>&) override {}
    void AddToParentAt(const std::shared_ptr<engine::DisplayObjectContainer>&, int) override {}
    void RemoveFromParent() override {}
    std::shared_ptr<engine::DisplayObjectContainer> GetParent() const override { return nullptr; }
    void Finish()
    {
        // The callback moves to a local before it runs, so a second Finish finds nothing pending
        // and skips the loop.
        auto callback = std::move(mPending);
        mPending = nullptr;
        for (int i = 0; callback && i < (mEntry == TWICE ? 2 : 1); ++i)
            callback();
    }

private:
    Entry mEntry;
    std::vector<std::string>* mLog;
    std::string mName;
    std::function<void()> mPending;
};

struct Barrier : ::testing::Test {
    // Parts hold a raw pointer to this log, so it is declared before the group and destroyed after
    // it.
    std::vector<std::string> log;
    HUDPartsGroup group{"HUDController::OnShowingLevel - counter is under zero"};
    int done = 0;
    std::shared_ptr<FakePart> Add(FakePart::Entry entry, const std::string& name)
    {
        auto part = std::make_shared<FakePart>(entry, &log, name);
        group.Add(part);
        return part;
    }
};

TEST_F(Barrier, CallsBackOnlyOnceEveryPartHasEvenWhenOneCallsBackAtOnce)
{
    Add(FakePart::AT_ONCE, "a");
    const auto later = Add(FakePart::LATER, "b");
    Add(FakePart::AT_ONCE, "c");
    // Parts a and c call back inside this call. The count must cover all three parts before a
    // starts, or a alone would end the wait; here it goes from 3 to 1 and b holds the rest.
    group.OnShowingLevel([&] { ++done; });
    EXPECT_EQ(done, 0);
    EXPECT_EQ(group.ComponentsToShowing(), 1);
    later->Finish();
    EXPECT_EQ(done, 1);
}

TEST_F(Barrier, WithoutPartsItCallsBackAtOnce)
{
    group.OnShowingLevel([&] { ++done; });
    EXPECT_EQ(done, 1);
}

TEST_F(Barrier, APartCallingBackTwiceEndsTheWaitTooEarlyAndThenIsFatal)
{
    const auto slow = Add(FakePart::LATER, "a");
    const auto twice = Add(FakePart::TWICE, "b");
    // Two parts make a count of 2, and the double callback of b uses up both, so done rises while
    // a is still pending. The later callback of a then finds the count at 0.
    group.OnShowingLevel([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(unittest::FatalText([&] { slow->Finish(); }),
        "[Error] HUDController::OnShowingLevel - counter is under zero;l=0");
}

TEST_F(Barrier, ForwardsInCreationOrderAndDeletesEveryPart)
{
    Add(FakePart::AT_ONCE, "a");
    Add(FakePart::AT_ONCE, "b");
    group.UpdateHUD();
    group.PrepareForLevelShowing();
    group.Delete();
    // Each call reaches both parts before the next call begins, so the log is grouped by call, not
    // by part.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "a.prepare", "b.prepare", "a.delete", "b.delete"}));
    EXPECT_TRUE(group.Parts().empty());
}

} // namespace
