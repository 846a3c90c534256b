/*
 * Builds the breathing figure from one set of part images and gives it to the base class, which
 * plays it and calls back here for the pose before and after a run. The images stay owned here, so
 * they go last.
 */
#include "GamePlay/Items/MoleItem/MoleIdle.h"

using P = MoleParts;

MoleIdle::MoleIdle()
    : IdleFigure("MoleItem::StartEyeRollAnimation - called when is active", false)
    , mParts({P::BODY, P::LEFT_HAND, P::RIGHT_HAND, P::NOSE, P::TEETH, P::RIGHT_EYE_SHINE, P::LEFT_EYE_SHINE, P::RIGHT_IRIS,
              P::LEFT_IRIS, P::RIGHT_EYE, P::LEFT_EYE})
{
    // Both lists name the same eleven parts; the second runs from back to front, with the body
    // over eyes and irises.
    auto figure = std::make_unique<PartFigure>(
        mSprite, "MoleBreathing",
        mParts.Pick({P::BODY, P::LEFT_EYE, P::LEFT_EYE_SHINE, P::LEFT_HAND, P::LEFT_IRIS, P::NOSE, P::RIGHT_EYE,
                     P::RIGHT_EYE_SHINE, P::RIGHT_HAND, P::RIGHT_IRIS, P::TEETH}),
        mParts.Pick({P::LEFT_EYE, P::LEFT_IRIS, P::RIGHT_EYE, P::RIGHT_IRIS, P::BODY, P::LEFT_EYE_SHINE, P::RIGHT_EYE_SHINE,
                     P::TEETH, P::NOSE, P::RIGHT_HAND, P::LEFT_HAND}),
        P::Placement());
    // An idle pose holds the last frame of a track.
    figure->HideOnTrackEnd(false);
    SetFigure(std::move(figure));
    // Needs the figure set just above, since it works through Figure().
    SetRestPose();
}

void MoleIdle::SetRestPose()
{
    Figure().Lay();
    Figure().ApplyStartPose();
}

void MoleIdle::OnRunEnded()
{
    Figure().ApplyEndPose();
}

void MoleIdle::Delete()
{
    IdleFigure::Delete();
    mParts.Dispose();
}
