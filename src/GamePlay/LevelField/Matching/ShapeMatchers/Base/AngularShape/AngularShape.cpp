/*
 * Asks the field to show the effects of a G, T or cross and stays active until the field reports
 * their end. Other shapes return before any state changes, so IsComplete stays true for them.
 */
#include "GamePlay/LevelField/Matching/ShapeMatchers/Base/AngularShape/AngularShape.h"

#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Matching/Constants/ShapeType.h"
#include "GamePlay/LevelField/Matching/IMatchField.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeData.h"

void AngularShape::Start(ShapeData& shape)
{
    if (mIsActive) UtilFunctions::FatalError("AngularShape::Start - called when is active");
    const int type = shape.ShapeType();
    if (!ShapeType::IsG(type) && !ShapeType::IsT(type) && !ShapeType::IsCross(type)) return;
    auto field = mField.lock();
    if (!field) return;
    mIsActive = true;
    std::weak_ptr<AngularShape> self = weak_from_this();
    // Delete raises the generation too: a run started as 1 and then deleted leaves 2, so its late
    // callback no longer matches and cannot end a newer run.
    const int generation = ++mGeneration;
    field->StartAngularShapeEffects(shape, [self, generation] {
        if (auto coordinator = self.lock(); coordinator && coordinator->mGeneration == generation) coordinator->mIsActive = false;
    });
}

void AngularShape::Delete()
{
    ++mGeneration;
    mIsActive = false;
}
