/*
 * Puts the moles and then the foxes back on top by adding each one again to the parent it already
 * has. Both passes share one helper and differ only in the test they hand to it.
 */
#include "GamePlay/LevelField/ZOrdering/ZOrdering.h"

#include "GamePlay/GamePlay.h"
#include "GamePlay/Items/VisibleItem.h"
#include "GamePlay/LevelField/LevelField.h"
#include "GamePlay/LevelField/ZOrdering/FoxesZOrder.h"
#include "GamePlay/LevelField/ZOrdering/MolesZOrder.h"

namespace {

template <class Test>
void RaiseAll(Test&& test)
{
    const auto field = GamePlay::LevelFieldInstance();
    if (!field)
        return;
    field->ForEachItem([&test](int, int, const std::shared_ptr<VisibleItem>& item) {
        if (test(*item))
            item->AddToParent(item->GetParent());
    });
}

}  // namespace

void MolesZOrder::Order()
{
    RaiseAll([](const VisibleItem& item) { return item.IsMole(); });
}

void FoxesZOrder::Order()
{
    RaiseAll([](const VisibleItem& item) { return item.IsFox(); });
}

ZOrdering::ZOrdering()
    : mMolesZOrder(std::make_shared<MolesZOrder>()), mFoxesZOrder(std::make_shared<FoxesZOrder>())
{
}

void ZOrdering::OrderLevel()
{
    // The order matters: foxes are added again after the moles and so end up above them too.
    mMolesZOrder->Order();
    mFoxesZOrder->Order();
}

void ZOrdering::Delete()
{
    // A call after either helper is gone skips it.
    if (mMolesZOrder)
        mMolesZOrder->Delete();
    if (mFoxesZOrder)
        mFoxesZOrder->Delete();
}
