#include "Common/AnimationUtils/PartFigureGroup.h"

#include <string>
#include <utility>

#include "Common/Utils/UtilFunctions.h"

PartFigureGroup::PartFigureGroup(const std::string& groupName, std::shared_ptr<engine::DisplayObjectContainer> container,
                                 std::vector<std::shared_ptr<engine::Image>> drawingOrder,
                                 std::vector<std::shared_ptr<engine::Image>> trackParts, Canvas canvas, std::function<void()> onEnded)
    : PartFigure(std::move(container), groupName, std::move(trackParts), std::move(drawingOrder),
                 Placement{canvas.scale, canvas.width * canvas.scale * 0.5, canvas.height * canvas.scale * 0.5, false})
    , mOnEnded(std::move(onEnded))
{
    if (TracksCount() != static_cast<int>(Pieces().size()))
        UtilFunctions::FatalError("PartFigureGroup - " + groupName + " has " + std::to_string(TracksCount()) + " tracks for " +
                                  std::to_string(Pieces().size()) + " parts");
    ReportEndAfterStep(true);
}

void PartFigureGroup::Delete()
{
    PartFigure::Delete();
    mOnEnded = nullptr;
}
