/*
 * Shows a fire by one idle clip picked from its layer count, and puts layers out one at a time.
 * Extinguish lowers mLayers at once, stores the caller's answer in that layer's slot and starts
 * its extinguisher; advanceTime drives the clip, whose end passes through OnLayerOut and
 * mCallbacksOrdering before the answer is given. The counter is on display, and may be
 * decremented, only at MAX_LAYERS.
 */
#include "GamePlay/Items/FireItem/FireItem.h"

#include <string>
#include <utility>

#include "Common/LevelData/AllCellProperties.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/CallbacksOrdering.h"
#include "Common/Utils/ClipRoutines.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/Items/FireItem/FireCounter.h"
#include "GamePlay/Items/FireItem/FireExtinguisher.h"
#include "GamePlay/Items/ItemResources.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/FrameClip.h"

namespace {

constexpr double CLIP_FPS = 10;
constexpr double REIGNITE_ANSWER_DELAY = 0.05;

std::shared_ptr<engine::FrameClip> NewClip(std::initializer_list<int> frames)
{
    std::vector<std::shared_ptr<engine::Texture>> textures;
    for (const int frame : frames)
        textures.push_back(ItemResources::Texture("fireItem01_" + std::to_string(frame)));
    auto clip = ClipRoutines::NewDefaultClip(textures, CLIP_FPS);
    clip->setTouchable(false);
    return clip;
}

}  // namespace

FireItem::FireItem()
    : VisibleItem(Item::FIRE)
    , mClipsSprite(std::make_shared<engine::DisplayObjectContainer>())
    , mFireCounter(std::make_shared<FireCounter>())
{
    mSprite->setTouchable(false);
    mClipsSprite->setTouchable(false);
    mSprite->addChild(mClipsSprite);
    // Index: layers - 1; the fuller the fire, the lower its frame numbers.
    mIdleStateClips = {NewClip({2, 5}), NewClip({1, 4}), NewClip({0, 3})};
    mExtinguishClips = {NewClip({2}), NewClip({1}), NewClip({0})};
    for (int i = 0; i < MAX_LAYERS; ++i)
        mFireExtinguishers[static_cast<size_t>(i)] = std::make_shared<FireExtinguisher>(mExtinguishClips[static_cast<size_t>(i)], i + 1);
    // Needs the clips, the counter and both sprites built above, because it ends in ShowLayers.
    // One layer is a starting value that OnItemPlacedInLevel replaces from the level record.
    LayersCount(1);
}

void FireItem::OnItemPlacedInLevel()
{
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto fires = level ? level->AllFiresPropertiesInstance() : nullptr;
    const auto record = fires ? fires->GetFirePropertiesByLevelCoords(LevelX(), LevelY()) : nullptr;
    if (!record)
        UtilFunctions::FatalError("FireItem::OnItemPlacedInLevel - fire properties don't exist: " + std::to_string(LevelX()) + ", " +
                                  std::to_string(LevelY()));
    SetCounterMax(record->Counter());
    LayersCount(record->Layers());
}

void FireItem::SetCounterMax(int max)
{
    mFireCounter->CounterCount(max);
}

void FireItem::LayersCount(int layers)
{
    if (layers < 1 || layers > MAX_LAYERS)
        UtilFunctions::FatalError("FireItem::LayersCount - wrong layers count: " + std::to_string(layers));
    mLayers = layers;
    if (mCallbacksOrdering)
        mCallbacksOrdering->Delete();
    // Sized to the layers now present, since OnLayerOut passes it indexes from layers - 1 down to
    // 0; a new count therefore needs a new ordering.
    mCallbacksOrdering = std::make_shared<CallbacksOrdering>(layers);
    ShowLayers();
}

void FireItem::ShowLayers()
{
    // All idle clips come off first, so at most one is on show; with no layers left, none is added
    // back.
    for (const auto& clip : mIdleStateClips)
        clip->removeFromParent();
    if (mLayers == MAX_LAYERS)
        mFireCounter->AddToParent(mSprite);
    else
        mFireCounter->RemoveFromParent();
    if (mLayers > 0) {
        const auto& clip = mIdleStateClips[static_cast<size_t>(mLayers - 1)];
        mClipsSprite->addChild(clip);
        CoordinatesNormalization::NormalizeCoords(clip);
    }
}

void FireItem::Extinguish(LayerEffect::Answerer answer)
{
    if (mLayers <= 0)
        UtilFunctions::FatalError("FireItem::ExtinguishTopMostLayer - no more levels: " + std::to_string(mLayers));
    ItemResources::RaiseInParent(mSprite);
    // From here mLayers is also the index of the layer going out: 3 layers become 2, which picks
    // clip 2, answer slot 2 and the extinguisher built with layer number 3. The count drops before
    // the clip has played, so a second call during the clip takes the next layer down.
    --mLayers;
    mFireCounter->RemoveFromParent();
    for (const auto& clip : mIdleStateClips)
        clip->removeFromParent();
    mClipsSprite->addChild(mExtinguishClips[static_cast<size_t>(mLayers)]);
    mLayerAnswers[static_cast<size_t>(mLayers)] = std::move(answer);
    // The extinguishers and the ordering die with the fire, so their callbacks may hold `this`.
    mFireExtinguishers[static_cast<size_t>(mLayers)]->Start([this](LayerEffect::Answer, int layer) { OnLayerOut(layer); }, nullptr);
}

void FireItem::OnLayerOut(int layer)
{
    // The local copy keeps the ordering alive through this call, even if the answer given inside
    // it deletes the fire or sets a new layer count, both of which let go of the member.
    const auto ordering = mCallbacksOrdering;
    ordering->CallbackArrived(
        [this, layer]() {
            // Uses the present mLayers, not this layer's number: if layer 2 was started before
            // layer 3 ended, mLayers is already 1 and the one-layer idle clip appears. The answer
            // comes last, when the display is up to date, and its flag is true just for layer 1.
            ShowLayers();
            mExtinguishClips[static_cast<size_t>(layer - 1)]->removeFromParent();
            mLayerAnswers[static_cast<size_t>(layer - 1)].Give(shared_from_this(), layer == 1);
        },
        layer - 1);
}

bool FireItem::DecrementCounter(std::function<void()> onComplete)
{
    if (!HaveCounter())
        UtilFunctions::FatalError("FireItem::DecrementCounter - item don't have counter");
    mFireCounter->Decrement(std::move(onComplete));
    return true;
}

bool FireItem::CanInfect() const
{
    return HaveCounter() && mFireCounter->IsZero();
}

void FireItem::ResetCounterIfIsZero()
{
    if (mFireCounter->IsZero())
        mFireCounter->Reset();
}

bool FireItem::Infect(std::function<void()> onComplete)
{
    // A fire that is already full is left as it is: the caller gets false and must not wait for
    // onComplete, which is not called.
    if (mLayers == MAX_LAYERS)
        return false;
    LayersCount(MAX_LAYERS);
    mFireCounter->Reset();
    if (const auto clock = ZestrelGame::GamePlayJuggler())
        clock->delayCall(std::move(onComplete), REIGNITE_ANSWER_DELAY);
    return true;
}

void FireItem::advanceTime(double seconds)
{
    VisibleItem::advanceTime(seconds);
    if (mLayers > 0)
        mIdleStateClips[static_cast<size_t>(mLayers - 1)]->advanceTime(seconds);
    for (const auto& extinguisher : mFireExtinguishers)
        if (extinguisher)
            extinguisher->advanceTime(seconds);
    mFireCounter->advanceTime(seconds);
}

void FireItem::OnNormalizeCoords()
{
    VisibleItem::OnNormalizeCoords();
    // Clips without a parent can wait, since ShowLayers and FireExtinguisher::Start normalize them
    // as they come into use.
    for (const auto* clips : {&mIdleStateClips, &mExtinguishClips})
        for (const auto& clip : *clips)
            if (clip && clip->parent())
                CoordinatesNormalization::NormalizeCoords(clip);
    if (mFireCounter)
        mFireCounter->OnNormalizeCoords();
}

void FireItem::Delete()
{
    if (IsDeleted())
        return;
    // The answers are dropped, not given, so a caller waiting for a layer hears nothing once the
    // fire is deleted.
    mLayerAnswers = {};
    if (mCallbacksOrdering)
        mCallbacksOrdering->Delete();
    mCallbacksOrdering.reset();
    if (mFireCounter)
        mFireCounter->Delete();
    mFireCounter.reset();
    for (auto& extinguisher : mFireExtinguishers) {
        if (extinguisher)
            extinguisher->Delete();
        extinguisher.reset();
    }
    for (auto* clips : {&mIdleStateClips, &mExtinguishClips})
        for (auto& clip : *clips)
            clip.reset();
    mClipsSprite.reset();
    VisibleItem::Delete();
}
