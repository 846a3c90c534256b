/*
 * Keeps a text per display object and shows one shared hint box while a touch is over a registered
 * object. addHint stores the text and attaches a listener that forwards to OnObjectTouch, which
 * fills, places and hides the box. The box remembers the object it is shown for, so events of one
 * object do not hide the hint of another.
 */
#include "Common/Hint/HintManager.h"

#include "Common/GameOptions/VisibleStage.h"
#include "Common/Hint/Hint.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/input/TouchEvent.h"

HintManager::HintManager()
    : mContainer(std::make_shared<engine::DisplayObjectContainer>()), hint(std::make_shared<Hint>())
{
    hint->setTouchable(false);
    hint->setVisible(false);
}

void HintManager::AddToParent(const std::shared_ptr<engine::DisplayObjectContainer>& layer)
{
    layer->addChild(mContainer);
    if (!hint->parent())
        mContainer->addChild(hint);
}

void HintManager::addHint(const std::shared_ptr<engine::DisplayObject>& object, const std::string& text)
{
    // Entries of objects that are gone are dropped, so an address reused later starts fresh.
    for (auto it = hints.begin(); it != hints.end();)
        it = it->second.object.expired() ? hints.erase(it) : std::next(it);
    const auto found = hints.find(object.get());
    if (found != hints.end()) {
        // The listener of the first registration is still attached, so only the text changes; a
        // second one would handle each touch twice. A hint already on display keeps its old text
        // until it is shown again.
        found->second.text = text;
        return;
    }
    hints[object.get()] = {object, text};
    // Held weakly, since a strong pointer inside the object's own listener would keep the object
    // alive.
    std::weak_ptr<engine::DisplayObject> weak = object;
    object->addEventListener(engine::Event::TOUCH, [this, weak](engine::Event& event) {
        if (const auto target = weak.lock())
            OnObjectTouch(target, static_cast<const engine::TouchEvent&>(event));
    });
}

void HintManager::OnObjectTouch(const std::shared_ptr<engine::DisplayObject>& object, const engine::TouchEvent& event)
{
    const auto found = hints.find(object.get());
    if (found == hints.end())
        return;
    const auto& all = event.allTouches();
    // With several touches the box is neither refilled nor moved, though the check at the end can
    // still hide it.
    if (all.size() == 1) {
        if (hint->CurrentDisplayObject() != object) {
            hint->Message(found->second.text);
            hint->CurrentDisplayObject(object);
            hint->setVisible(true);
        }
        float x = all[0]->globalX();
        float y = all[0]->globalY();
        const auto width = static_cast<float>(VisibleStage::Width());
        const auto height = static_cast<float>(VisibleStage::Height());
        // Shifts the box so that it ends at the stage edge: on a stage 300 wide, a box 94 wide at
        // x 250 moves to 206.
        if (x + hint->HintWidth() > width)
            x = width - hint->HintWidth();
        if (y + hint->HintHeight() > height)
            y = height - hint->HintHeight();
        hint->setX(x);
        hint->setY(y);
    }
    bool over = false;
    for (const auto& touch : event.touches())
        if (touch->phase() != engine::TouchPhase::Ended && touch->isTouching(*object))
            over = true;
    // Comes after the showing step, so a lone touch that has just ended does not leave the box
    // open.
    if (!over && hint->CurrentDisplayObject() == object) {
        hint->CurrentDisplayObject(nullptr);
        hint->setVisible(false);
    }
}
