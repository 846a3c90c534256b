#pragma once

#include "Common/Interfaces/IDeleteable.h"
#include "Common/Interfaces/IPlacementUpdater.h"

#include <pugixml.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class DisplayObjectContainer;
class Image;
class TextField;
}
class LevelFieldBackGroundController;
class LevelFieldBackGroundData;
class LevelThumbnailImagesPool;

// The small framed picture of a level's starting board that the web map shows over the
// pin under the pointer, drawn from the level file each time it is shown.
class LevelThumbnail : public IPlacementUpdater, public IDeleteable {
public:
    // Gives the level file of a level; an empty node when there is none.
    using LevelSource = std::function<pugi::xml_node(int level)>;

    LevelThumbnail();
    ~LevelThumbnail() override;
    // Stands the preview's frame on (x, y) of the parent; where that would leave the top of
    // the screen, the preview hangs from (x, below) instead, slid sideways to stay whole.
    // A level without a file shows nothing.
    void ShowThumbnail(int level, int stars, double x, double y,
        const std::shared_ptr<engine::DisplayObjectContainer>& parent, const LevelSource& source,
        std::optional<double> below = std::nullopt);
    void HideThumbnail();
    void OnResize() override {}
    void OnNormalizeCoords() override;
    void Delete() override;

    // Side of a board cell in stage units: 20 pixels at either web density.
    static double CellSize();

    const std::shared_ptr<engine::DisplayObjectContainer>& Container() const { return mContainer; }
    const std::shared_ptr<engine::DisplayObjectContainer>& Board() const { return mBoard; }
    const std::vector<std::shared_ptr<engine::Image>>& PieceImages() const { return mPieces; }
    const std::shared_ptr<engine::TextField>& NumberText() const { return mNumber; }
    bool StarEarned(int index) const;
    const LevelThumbnailImagesPool& Pool() const { return *mPool; }
    // The level the preview shows or last showed; 0 before the first.
    int ShownLevel() const { return mShownLevel; }

private:
    void ClearCurrentThumbnail();
    void AddPieces(const pugi::xml_node& level);
    void AddPiece(const char* texture, double x, double y, bool centred);
    void StopAnimation();

    std::shared_ptr<engine::DisplayObjectContainer> mContainer;
    std::shared_ptr<engine::Image> mFrame;
    std::shared_ptr<engine::Image> mStrip;
    std::shared_ptr<engine::TextField> mNumber;
    std::array<std::shared_ptr<engine::Image>, 3> mEarned;
    std::array<std::shared_ptr<engine::Image>, 3> mMissing;
    std::shared_ptr<engine::DisplayObjectContainer> mBoard;
    std::shared_ptr<LevelFieldBackGroundData> mBackgroundData;
    std::shared_ptr<LevelFieldBackGroundController> mBackground;
    std::vector<std::shared_ptr<engine::Image>> mPieces;
    std::unique_ptr<LevelThumbnailImagesPool> mPool;
    int mShownLevel = 0;
    double mCell = 0;
    bool mDeleted = false;
};
