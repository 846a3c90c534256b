/*
 * Runs the presentation of a five-line as two parts side by side, the field's line effects and the
 * item marking, and turns inactive when both have reported back.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/ShapeOfFive/ShapeOfFive.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

ShapeOfFive::ShapeOfFive(std::shared_ptr<IMatchField> field, int width, int height)
    : mField(field), mItemsMarking(std::make_shared<ItemsMarking>(field, width, height))
{
}

void ShapeOfFive::Start(ShapeData& shape, int colour)
{
    if (mIsActive) UtilFunctions::FatalError("ShapeOfFive::Start - called when is active");
    if (!ShapeType::IsFiveLine(shape.ShapeType())) return;
    auto field = mField.lock();
    if (!field) return;
    mIsActive = true;
    // Set before either part starts: a part that reports at once must find the count ready, which
    // then runs 2, 1, 0.
    mPartsToComplete = 2;
    mCallbacks.Advance();
    const auto partDone = mCallbacks.Make(weak_from_this(), [](ShapeOfFive& coordinator) { coordinator.OnPartComplete(); });
    field->StartFiveLineEffects(shape, partDone);
    mItemsMarking->Start(shape, colour, partDone);
}

void ShapeOfFive::OnPartComplete()
{
    if (--mPartsToComplete == 0) mIsActive = false;
}

void ShapeOfFive::Delete()
{
    // Ending the round first keeps late reports from counting down after deletion.
    mCallbacks.Advance();
    mIsActive = false;
    mItemsMarking->Delete();
}
