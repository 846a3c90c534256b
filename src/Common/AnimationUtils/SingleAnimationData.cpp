#include "Common/AnimationUtils/SingleAnimationData.h"

#include "Common/AnimationUtils/AnimationXml.h"
#include "Common/Utils/UtilFunctions.h"


void SingleAnimationData::InitFromXMLNode(const pugi::xml_node& node)
{
    mSWCName = node.attribute("swcName").as_string("");
    mName = node.child("Name").attribute("value").as_string("");
    mDefaultDelay = AnimationXml::Real(node.child("DefaultDelay"), "value");
    mDefaultDuration = AnimationXml::Real(node.child("DefaultDuration"), "value");
    AnimationXml::ForEachDescendant(node, "F", [this](const pugi::xml_node& f) {
        AddData(AnimationFrameData(AnimationXml::Real(f, "t"), AnimationXml::Real(f, "x"), AnimationXml::Real(f, "y"), AnimationXml::Real(f, "sX"), AnimationXml::Real(f, "sY"),
                                   AnimationXml::Real(f, "skewX"), AnimationXml::Real(f, "skewY"), AnimationXml::Real(f, "r"), AnimationXml::Real(f, "a")));
    });
}

void SingleAnimationData::AddData(const AnimationFrameData& frame)
{
    if (!mFrames.empty() && mFrames.back().time >= frame.time) {
        UtilFunctions::FatalError("SingleAnimationData::AddData - time is less or equal than last: "
                                  + AnimationXml::Text(mFrames.back().time) + ", " + AnimationXml::Text(frame.time));
    }
    if (frame.time < 0 || frame.time > 1) {
        UtilFunctions::FatalError("SingleAnimationData::AddData - wrong time: " + AnimationXml::Text(frame.time));
    }
    mFrames.push_back(frame);
}

const AnimationFrameData& SingleAnimationData::GetFrameData(int index) const
{
    if (index < 0 || index >= CountFrames()) {
        UtilFunctions::FatalError("SingleAnimationData::GetFrameData - wrong idx: " + std::to_string(index));
    }
    return mFrames[static_cast<size_t>(index)];
}

void SingleAnimationData::Delete()
{
    mFrames.clear();
    mFrames.shrink_to_fit();
    mSWCName.clear();
}

