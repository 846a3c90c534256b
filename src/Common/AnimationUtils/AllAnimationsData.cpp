/*
 * Loads the keyframe table from XML and finds its entries by name. InitAll sorts the root's child
 * elements into groups and lone tracks, and the two getters search those lists in file order. It
 * appends to what is already held, so a second call would add to the table.
 */
#include "Common/AnimationUtils/AllAnimationsData.h"

#include "Common/AnimationUtils/AnimationXml.h"
#include "Common/Utils/UtilFunctions.h"

void AllAnimationsData::InitAll(const pugi::xml_node& root)
{
    for (pugi::xml_node child : root.children()) {
        // Comments and text between elements are passed over; elements with other names are
        // ignored too.
        if (child.type() != pugi::node_element) {
            continue;
        }
        const std::string name = child.name();
        if (name == "MSA") {
            auto group = std::make_shared<MultipleAnimationData>();
            group->InitFromXMLNode(child);
            mGroups.push_back(group);
        } else if (name == "SSA") {
            auto track = std::make_shared<SingleAnimationData>();
            track->InitFromXMLNode(child);
            mTracks.push_back(track);
        }
    }
}

// With duplicate names the first one loaded wins. An unknown name ends in FatalError, and as
// nothing is returned after it, that call must not come back.
std::shared_ptr<const MultipleAnimationData> AllAnimationsData::GetMultipleAnimationData(const std::string& name) const
{
    for (const auto& group : mGroups) {
        if (group->SWCName() == name) {
            return group;
        }
    }
    UtilFunctions::FatalError("AllAnimationsData::GetMultipleAnimationData - data not found: " + name);
}

std::shared_ptr<const SingleAnimationData> AllAnimationsData::GetSingleAnimationData(const std::string& name) const
{
    for (const auto& track : mTracks) {
        if (track->SWCName() == name) {
            return track;
        }
    }
    UtilFunctions::FatalError("AllAnimationsData::GetSingleAnimationData - data not found: " + name);
}
