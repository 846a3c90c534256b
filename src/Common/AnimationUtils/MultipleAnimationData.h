#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/AnimationUtils/SingleAnimationData.h"
#include "Common/Interfaces/IDeleteable.h"

// A group of tracks of one lookup name, numbered in document order.
class MultipleAnimationData : public IDeleteable {
public:
    void InitFromXMLNode(const pugi::xml_node& node);

    const std::string& SWCName() const { return mSWCName; }
    int CountSingleAnimationsData() const { return static_cast<int>(mTracks.size()); }
    std::shared_ptr<const SingleAnimationData> GetSingleAnimationData(int index) const;

    void Delete() override;

private:
    void AddData(const std::shared_ptr<SingleAnimationData>& track);

    std::string mSWCName;
    std::vector<std::shared_ptr<SingleAnimationData>> mTracks;
};
