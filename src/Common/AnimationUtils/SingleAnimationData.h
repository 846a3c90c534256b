#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/AnimationFrameData.h"
#include "Common/Interfaces/IDeleteable.h"

namespace pugi {
class xml_node;
}

// One keyframe track: frame times strictly rise within [0, 1].
class SingleAnimationData : public IDeleteable {
public:
    void InitFromXMLNode(const pugi::xml_node& node);

    const std::string& SWCName() const { return mSWCName; }
    const std::string& Name() const { return mName; }
    double DefaultDelay() const { return mDefaultDelay; }
    double DefaultDuration() const { return mDefaultDuration; }
    int CountFrames() const { return static_cast<int>(mFrames.size()); }
    const AnimationFrameData& GetFrameData(int index) const;

    void Delete() override;

private:
    void AddData(const AnimationFrameData& frame);

    std::string mSWCName;
    std::string mName;
    double mDefaultDelay = 0;
    double mDefaultDuration = 0;
    std::vector<AnimationFrameData> mFrames;
};
