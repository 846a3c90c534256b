#include "Common/AnimationUtils/MultipleAnimationData.h"

#include "Common/AnimationUtils/AnimationXml.h"
#include "Common/Utils/UtilFunctions.h"

void MultipleAnimationData::InitFromXMLNode(const pugi::xml_node& node)
{
    mSWCName = node.attribute("swcName").as_string("");
    AnimationXml::ForEachDescendant(node, "SSA", [this](const pugi::xml_node& ssa) {
        auto track = std::make_shared<SingleAnimationData>();
        track->InitFromXMLNode(ssa);
        AddData(track);
    });
}

void MultipleAnimationData::AddData(const std::shared_ptr<SingleAnimationData>& track)
{
    if (track->SWCName() != mSWCName) {
        UtilFunctions::FatalError("MultipleAnimationData::AddData - is not the same swcName: " + mSWCName + ", "
                                  + track->SWCName());
    }
    for (const auto& other : mTracks) {
        if (other->Name() == track->Name()) {
            UtilFunctions::FatalError("MultipleAnimationData::AddData - is the same name: " + track->SWCName());
        }
    }
    mTracks.push_back(track);
}

std::shared_ptr<const SingleAnimationData> MultipleAnimationData::GetSingleAnimationData(int index) const
{
    if (index < 0 || index >= CountSingleAnimationsData()) {
        UtilFunctions::FatalError("MultipleAnimationData::GetSingleAnimation - wrong idx: " + std::to_string(index));
    }
    return mTracks[static_cast<size_t>(index)];
}

void MultipleAnimationData::Delete()
{
    for (const auto& track : mTracks) {
        track->Delete();
    }
    mTracks.clear();
    mTracks.shrink_to_fit();
    mSWCName.clear();
}

