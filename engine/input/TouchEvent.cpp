/*
 * Filters the touches of one event by object, phase and id. The searches cover touches_, not
 * allTouches_, and rely on Touch::isTouching(), so a touch on a child also counts for its parents.
 */
#include "engine/input/TouchEvent.h"

namespace engine {

std::vector<std::shared_ptr<Touch>> TouchEvent::getTouches(const DisplayObject& target,
                                                           std::optional<TouchPhase> phase) const
{
    std::vector<std::shared_ptr<Touch>> out;
    for (const auto& touch : touches_)
        if ((!phase || touch->phase() == *phase) && touch->isTouching(target))
            out.push_back(touch);
    return out;
}

std::shared_ptr<Touch> TouchEvent::getTouch(const DisplayObject& target, std::optional<TouchPhase> phase, int id) const
{
    // Without a phase or with a negative id that condition is dropped; the first match in list
    // order wins.
    for (const auto& touch : touches_)
        if ((!phase || touch->phase() == *phase) && (id < 0 || touch->id() == id) && touch->isTouching(target))
            return touch;
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject& target) const
{
    for (const auto& touch : touches_)
        if (touch->isTouching(target))
            return true;
    return false;
}

} // namespace engine
