#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Bitmap;
class DelayedCall;
class RenderTexture;
class Texture;
class TextureAtlas;
}
class Asset;

// Friends' pictures by user id, each scaled to a square cell of one 512 × 512 render
// texture; an atlas over it names each picture, so one texture serves every avatar. A
// user keeps one cell, drawn again in place; when every cell is taken, the least recently
// used picture gives up its cell.
class GroupAvatarLoader : public std::enable_shared_from_this<GroupAvatarLoader> {
public:
    static constexpr int ATLAS_SIZE = 512;
    static constexpr double RESTORE_DELAY = 2.0;
    using Callback = std::function<void(const std::string& regionName)>;

    static std::shared_ptr<GroupAvatarLoader> Create(bool extraCells = false, int side = 32);
    ~GroupAvatarLoader();

    // The callback receives a region name each time a picture of one of the ids is drawn.
    void getAvatars(const std::vector<std::string>& ids, Callback callback, int side = 32);
    void deleteCallbacks();
    void Delete();

    bool use_frame = false;
    std::shared_ptr<engine::TextureAtlas> texture_atlas;

    static std::string AvatarRegionKey(const std::string& userId, int side);
    // The picture address of a user, "" for an id that cannot name one: ids with letters
    // are invitable friends, any other id must be all digits.
    static std::string PictureAddress(const std::string& userId, int side);
    // The social network's picture host ("https://graph.facebook.com" by default).
    static void SetPictureHost(std::string host);
    // Where invitable friends' pictures are; "" when unknown.
    static void SetInvitableFriendUrl(std::function<std::string(const std::string& userId)> lookup);

    struct Cell {
        int column = 0;
        int row = 0;
    };
    // The cell that holds a region, if any.
    bool CellOf(const std::string& regionName, Cell& out) const;
    int TakenCellCount() const { return static_cast<int>(mCells.size()); }
    const std::shared_ptr<engine::RenderTexture>& RenderTextureInstance() const { return mRenderTexture; }

private:
    GroupAvatarLoader(bool extraCells, int side);
    struct TakenCell {
        Cell cell;
        unsigned long long lastUse = 0;
        bool fixed = false;
    };
    struct Request {
        Callback callback;
        std::vector<std::string> ids;
    };
    bool EnsureRenderTexture();
    void loadAdditionalAssets();
    void assetReady(const std::shared_ptr<Asset>& asset);
    engine::Bitmap putFrame(const engine::Bitmap& picture) const;
    Cell TakeCell(const std::string& regionName);
    void Draw(const std::shared_ptr<engine::Texture>& texture, float x, float y, float scale);
    void Touch(const std::string& regionName);
    void OnRestore();
    void Redraw();

    bool mExtraCells;
    int mSide;
    bool mDeleted = false;
    std::shared_ptr<engine::RenderTexture> mRenderTexture;
    std::shared_ptr<engine::Texture> mPictureTexture;
    std::map<std::string, TakenCell> mCells;
    unsigned long long mUseCounter = 0;
    std::vector<Request> mRequests;
    // Listeners this loader put on assets: asset, event type, id.
    struct Listening {
        std::weak_ptr<Asset> asset;
        std::string type;
        std::uint64_t id;
    };
    std::vector<Listening> mListening;
    std::shared_ptr<engine::DelayedCall> mRestoreCall;
    void Listen(const std::shared_ptr<Asset>& asset);
    void StopListening(const Asset* asset);
};
