#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/MultipleAnimationData.h"
#include "Common/AnimationUtils/SingleAnimationData.h"

// The shared keyframe table, read once at start and kept for the whole run. Lone tracks
// and groups are separate name spaces.
class AllAnimationsData {
public:
    void InitAll(const pugi::xml_node& root);

    std::shared_ptr<const MultipleAnimationData> GetMultipleAnimationData(const std::string& name) const;
    std::shared_ptr<const SingleAnimationData> GetSingleAnimationData(const std::string& name) const;

private:
    std::vector<std::shared_ptr<MultipleAnimationData>> mGroups;
    std::vector<std::shared_ptr<SingleAnimationData>> mTracks;
};
