/*
 * Builds an engine scroll container, gives it the wooden bar textures and adds it to the root
 * clock.
 */
#include "Common/PopupLibrary/Components/WoodenScrollList.h"

#include "Common/PopupLibrary/PopupRoutines.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/ui/ScrollContainer.h"

std::shared_ptr<engine::ScrollContainer> WoodenScrollList::Create(float width, float height, bool sideways)
{
    auto list = engine::ScrollContainer::create(width, height);
    // Set in both cases, so a vertical list does not depend on the container's default.
    list->setHorizontalScrollEnabled(sideways);
    list->setVerticalScrollBar(PopupRoutines::Texture("wooden_scroll_bg"), PopupRoutines::Texture("wooden_scroll_thumb"));
    if (sideways)
        list->setHorizontalScrollBar(
            PopupRoutines::Texture("wooden_scroll_bg_h"), PopupRoutines::Texture("wooden_scroll_thumb_h"));
    // With no root clock the list is still returned, but nothing here advances it.
    if (const auto clock = ZestrelGame::RootClock())
        clock->add(list);
    return list;
}
