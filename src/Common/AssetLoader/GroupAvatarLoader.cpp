/*
 * Draws users' pictures into square cells of one render texture and names each cell as a region in
 * texture_atlas. getAvatars records the request, then finds or creates the asset in AssetsLoader;
 * a loaded asset goes straight to assetReady, others get there through Listen. assetReady fits the
 * picture with putFrame, gets a cell from TakeCell, draws, adds the region and calls the matching
 * callbacks. Requests are kept after that, because Redraw replays them when the render texture is
 * restored. Listeners and hooks hold weak pointers, so the loader must be owned by a shared
 * pointer, as Create arranges.
 */
#include "Common/AssetLoader/GroupAvatarLoader.h"

#include "Common/AssetLoader/Asset.h"
#include "Common/AssetLoader/AssetEvent.h"
#include "Common/AssetLoader/AssetsLoader.h"
#include "Common/AssetLoader/BitmapRoutines.h"
#include "Common/Resources/MenuResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/anim/DelayedCall.h"
#include "engine/bitmap/Bitmap.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Gpu.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/storage/PercentEncoding.h"

#include <algorithm>
#include <cctype>

namespace {
std::string& PictureHost()
{
    static std::string host = "https://graph.facebook.com";
    return host;
}

std::function<std::string(const std::string&)>& InvitableFriendUrl()
{
    static std::function<std::string(const std::string&)> lookup;
    return lookup;
}
} // namespace

std::shared_ptr<GroupAvatarLoader> GroupAvatarLoader::Create(bool extraCells, int side)
{
    // The extra images are drawn after construction because weak_from_this gives an empty pointer
    // inside a constructor, and the restore hook would then never find the loader.
    std::shared_ptr<GroupAvatarLoader> loader(new GroupAvatarLoader(extraCells, side));
    if (extraCells)
        loader->loadAdditionalAssets();
    return loader;
}

GroupAvatarLoader::GroupAvatarLoader(bool extraCells, int side)
    : mExtraCells(extraCells)
    , mSide(side)
{
}

GroupAvatarLoader::~GroupAvatarLoader()
{
    Delete();
}

void GroupAvatarLoader::SetPictureHost(std::string host)
{
    PictureHost() = std::move(host);
}

void GroupAvatarLoader::SetInvitableFriendUrl(std::function<std::string(const std::string&)> lookup)
{
    InvitableFriendUrl() = std::move(lookup);
}

// The result is both the asset's key in AssetsLoader and the atlas region name: user 123 gives
// 123_avatar_64 at side 64 and 123_avatar at other sides. assetReady cuts the user id back out at
// the last _avatar, so the suffix must keep that text.
std::string GroupAvatarLoader::AvatarRegionKey(const std::string& userId, int side)
{
    return userId + (side == 64 ? "_avatar_64" : "_avatar");
}

std::string GroupAvatarLoader::PictureAddress(const std::string& userId, int side)
{
    if (UtilFunctions::StringContainsLetter(userId))
        return InvitableFriendUrl() ? InvitableFriendUrl()(userId) : std::string();
    // A numeric id goes into the address as one path segment: digits, or a guest's "-" and
    // digits, as the game server hands them out.
    const auto digits = userId.begin() + (userId.rfind('-', 0) == 0 ? 1 : 0);
    // The end check refuses an empty id and a lone minus sign, since all_of is true for an empty
    // range.
    if (digits == userId.end() || !std::all_of(digits, userId.end(), [](unsigned char c) { return std::isdigit(c); })) {
        engine::Log::warning("GroupAvatarLoader: refused user id \"" + engine::percentEncode(userId) + "\"");
        return {};
    }
    const std::string size = std::to_string(side);
    return PictureHost() + "/" + engine::percentEncode(userId) + "/picture?width=" + size + "&height=" + size;
}

bool GroupAvatarLoader::CellOf(const std::string& regionName, Cell& out) const
{
    const auto found = mCells.find(regionName);
    if (found == mCells.end())
        return false;
    out = found->second.cell;
    return true;
}

bool GroupAvatarLoader::EnsureRenderTexture()
{
    if (!engine::Gpu::instance().hasContext())
        return false;
    if (!mRenderTexture) {
        mRenderTexture = engine::RenderTexture::create(ATLAS_SIZE, ATLAS_SIZE, true, 1.0f);
        std::weak_ptr<GroupAvatarLoader> self = weak_from_this();
        mRenderTexture->setRestoreHook([self] {
            if (const auto loader = self.lock())
                loader->OnRestore();
        });
    }
    return true;
}

void GroupAvatarLoader::Touch(const std::string& regionName)
{
    const auto found = mCells.find(regionName);
    if (found != mCells.end() && !found->second.fixed)
        found->second.lastUse = ++mUseCounter;
}

// Gives a region its present cell, else the first free one, else the one least recently used. Free
// cells are searched down each column: side 32 gives 16 per side, 256 in all, and side 64 gives 8
// per side, 64 in all. The use counter goes up with each call, so no two pictures tie for oldest.
GroupAvatarLoader::Cell GroupAvatarLoader::TakeCell(const std::string& regionName)
{
    if (const auto found = mCells.find(regionName); found != mCells.end()) {
        found->second.lastUse = ++mUseCounter;
        return found->second.cell;
    }
    const int perSide = ATLAS_SIZE / mSide;
    for (int column = 0; column < perSide; ++column)
        for (int row = 0; row < perSide; ++row) {
            const bool taken = std::any_of(mCells.begin(), mCells.end(), [&](const auto& entry) {
                return entry.second.cell.column == column && entry.second.cell.row == row;
            });
            if (!taken) {
                mCells[regionName] = TakenCell{Cell{column, row}, ++mUseCounter, false};
                return Cell{column, row};
            }
        }
    // Full: the picture used least recently gives up its cell and its region.
    auto oldest = mCells.end();
    for (auto it = mCells.begin(); it != mCells.end(); ++it)
        if (!it->second.fixed && (oldest == mCells.end() || it->second.lastUse < oldest->second.lastUse))
            oldest = it;
    // The cell is copied and the region removed first, because the erase below destroys the entry
    // that holds both the name and the cell.
    const Cell cell = oldest->second.cell;
    if (texture_atlas)
        texture_atlas->removeRegion(oldest->first);
    mCells.erase(oldest);
    mCells[regionName] = TakenCell{cell, ++mUseCounter, false};
    return cell;
}

void GroupAvatarLoader::Draw(const std::shared_ptr<engine::Texture>& texture, float x, float y, float scale)
{
    auto image = engine::Image::create(texture);
    engine::Matrix matrix;
    matrix.scale(scale, scale);
    matrix.translate(x, y);
    // Replaces what the cell held before.
    mRenderTexture->draw(*image, &matrix, 1.0f, engine::BlendMode::NONE);
}

// Reserves the top three cells of the first column for fixed images: at side 32 they start at y 0,
// 32 and 64. It must run while those cells are free, so before any picture is placed.
void GroupAvatarLoader::loadAdditionalAssets()
{
    const auto popups = ZestrelGame::PopupsResourcesInstance();
    const auto menu = ZestrelGame::MenuResourcesInstance();
    const auto resources = ZestrelGame::ResourcesInstance();
    const float scale = resources ? static_cast<float>(resources->ResManager()->ScaleFactor()) : 1.0f;
    const std::pair<const char*, std::shared_ptr<engine::Texture>> images[] = {
        {"life-send-btn", popups ? popups->GetTexture("wooden_send_life") : nullptr},
        {"life-sent-icon", popups ? popups->GetTexture("wooden_life_sent") : nullptr},
        {"avatar-frame", menu ? menu->GetAvatarFrame() : nullptr},
    };
    const bool canDraw = EnsureRenderTexture();
    for (int row = 0; row < 3; ++row) {
        const auto& [name, texture] = images[row];
        // The cell is taken even when nothing can be drawn, so pictures stay out of it; the fixed
        // flag keeps it from eviction.
        mCells[name] = TakenCell{Cell{0, row}, 0, true};
        if (!canDraw || !texture)
            continue;
        const float y = static_cast<float>(row * mSide);
        Draw(texture, 0, y, scale);
        if (!texture_atlas)
            texture_atlas = std::make_shared<engine::TextureAtlas>(mRenderTexture);
        texture_atlas->addRegion(name, engine::Rectangle(0, y, texture->frameWidth() * scale, texture->frameHeight() * scale));
    }
}

// Puts two listeners on the asset and notes their ids for later removal. Asking twice for a
// picture still loading adds a second pair; the first completion removes both pairs, so the
// picture is drawn once and assetReady still calls both requests.
void GroupAvatarLoader::Listen(const std::shared_ptr<Asset>& asset)
{
    std::weak_ptr<GroupAvatarLoader> self = weak_from_this();
    std::weak_ptr<Asset> weakAsset = asset;
    const auto onComplete = asset->addEventListener(AssetEvent::ASSET_LOADING_COMPLETE, [self, weakAsset](engine::Event&) {
        const auto loader = self.lock();
        const auto loaded = weakAsset.lock();
        if (!loader || !loaded)
            return;
        loader->StopListening(loaded.get());
        loader->assetReady(loaded);
    });
    const auto onFailure = asset->addEventListener(AssetEvent::ASSET_LOADING_IO_ERROR, [self, weakAsset](engine::Event&) {
        // This request gives up on the picture; the registry's retries go on.
        const auto loader = self.lock();
        const auto failed = weakAsset.lock();
        if (loader && failed)
            loader->StopListening(failed.get());
    });
    mListening.push_back({asset, AssetEvent::ASSET_LOADING_COMPLETE, onComplete});
    mListening.push_back({asset, AssetEvent::ASSET_LOADING_IO_ERROR, onFailure});
}

void GroupAvatarLoader::StopListening(const Asset* asset)
{
    for (auto it = mListening.begin(); it != mListening.end();) {
        const auto held = it->asset.lock();
        if (!held || held.get() == asset) {
            if (held)
                held->removeEventListener(it->type, it->id);
            it = mListening.erase(it);
        } else {
            ++it;
        }
    }
}

void GroupAvatarLoader::getAvatars(const std::vector<std::string>& ids, Callback callback, int side)
{
    mSide = side;
    // Stored before the loop, because a loaded asset runs assetReady, and with it the callback,
    // before getAvatars returns.
    mRequests.push_back(Request{std::move(callback), ids});
    for (const std::string& id : ids) {
        const std::string region = AvatarRegionKey(id, side);
        Touch(region);
        auto asset = AssetsLoader::getAsset(region);
        if (!asset) {
            // A guest of the game server has no picture at the social network, and an id
            // with no address has none anywhere: asking would only fail, three times over.
            // Its avatar keeps the placeholder.
            const std::string address = id.rfind('-', 0) == 0 ? std::string() : PictureAddress(id, side);
            if (address.empty())
                continue;
            asset = std::make_shared<Asset>(region, address, Asset::TYPE_MEDIA, 0, true);
            // Listening comes before addAsset, which starts the load at once and may even finish
            // it.
            Listen(asset);
            AssetsLoader::addAsset(asset, true);
        } else if (asset->isLoaded) {
            assetReady(asset);
        } else {
            Listen(asset);
        }
    }
}

// Scales by width and keeps the proportions: 64 by 96 at side 32 becomes 32 by 48. With use_frame
// that is squeezed to 32 by 32 and the outermost pixels are overwritten with white. Without it the
// top 32 rows are kept; a 64 by 32 picture becomes 32 by 16 and fills just the upper half.
engine::Bitmap GroupAvatarLoader::putFrame(const engine::Bitmap& picture) const
{
    engine::Bitmap scaled = picture.width() != mSide
        ? BitmapRoutines::scaleBitmapData(picture, static_cast<double>(mSide) / picture.width())
        : picture;
    if (use_frame) {
        engine::Bitmap framed(mSide, mSide, 0x00000000);
        framed.copyPixels(scaled.scaled(mSide, mSide, true), 0, 0, mSide, mSide, 0, 0);
        const std::uint32_t white = 0xFFFFFFFF;
        for (int i = 0; i < mSide; ++i) {
            framed.setPixel(i, 0, white);
            framed.setPixel(i, mSide - 1, white);
            framed.setPixel(0, i, white);
            framed.setPixel(mSide - 1, i, white);
        }
        return framed;
    }
    if (scaled.height() == mSide)
        return scaled;
    // A picture that is not square keeps its top; a short one leaves the rest clear.
    engine::Bitmap square(mSide, mSide, 0x00000000);
    square.copyPixels(scaled, 0, 0, mSide, std::min(mSide, scaled.height()), 0, 0);
    return square;
}

void GroupAvatarLoader::assetReady(const std::shared_ptr<Asset>& asset)
{
    if (mDeleted || !asset->bitmap || !EnsureRenderTexture())
        return;
    try {
        const engine::Bitmap prepared = putFrame(*asset->bitmap);
        // The upload texture is reused from picture to picture, since Draw has put its content
        // into the cell before the next upload.
        if (!mPictureTexture)
            mPictureTexture = engine::Texture::fromBitmap(prepared, 1.0f, false);
        else
            mPictureTexture->uploadBitmap(prepared);
    } catch (const std::exception& error) {
        engine::Log::warning(std::string("GroupAvatarLoader: ") + error.what());
        return;
    }
    const std::string& region = asset->key;
    const Cell cell = TakeCell(region);
    const float x = static_cast<float>(cell.column * mSide);
    const float y = static_cast<float>(cell.row * mSide);
    Draw(mPictureTexture, x, y, 1.0f);
    if (!texture_atlas)
        texture_atlas = std::make_shared<engine::TextureAtlas>(mRenderTexture);
    texture_atlas->addRegion(region, engine::Rectangle(x, y, static_cast<float>(mSide), static_cast<float>(mSide)));
    // 123_avatar_64 gives 123. The last match is used, so an id that itself contains _avatar
    // survives.
    const std::string userId = region.substr(0, region.rfind("_avatar"));
    // Copied: a callback may add requests.
    const auto requests = mRequests;
    for (const Request& request : requests)
        if (request.callback && std::find(request.ids.begin(), request.ids.end(), userId) != request.ids.end())
            request.callback(region);
}

// Drops the ids along with the callbacks, so Redraw no longer brings these pictures back. Loads
// under way keep their listeners and are still drawn.
void GroupAvatarLoader::deleteCallbacks()
{
    mRequests.clear();
}

void GroupAvatarLoader::OnRestore()
{
    if (mDeleted)
        return;
    std::weak_ptr<GroupAvatarLoader> self = weak_from_this();
    const auto redraw = [self] {
        if (const auto loader = self.lock())
            loader->Redraw();
    };
    // A further restore within the delay starts the wait anew, so a burst of them ends in one
    // redraw.
    if (mRestoreCall)
        mRestoreCall->cancel();
    if (const auto clock = ZestrelGame::MenuJuggler())
        mRestoreCall = clock->delayCall(redraw, RESTORE_DELAY);
    else
        redraw();
}

// Forgets all cells and the atlas and plays the kept requests again: loaded assets are drawn from
// their bitmaps at once, the rest are waited for. A new atlas object results, so users of
// texture_atlas must read it again and not hold on to the old pointer.
void GroupAvatarLoader::Redraw()
{
    mRestoreCall.reset();
    if (mDeleted || !texture_atlas)
        return;
    mRenderTexture->clear();
    mCells.clear();
    texture_atlas.reset();
    // getAvatars appends to mRequests, so the old list is moved out before it is walked.
    auto requests = std::move(mRequests);
    mRequests.clear();
    if (mExtraCells)
        loadAdditionalAssets();
    for (auto& request : requests)
        getAvatars(request.ids, std::move(request.callback), mSide);
}

void GroupAvatarLoader::Delete()
{
    if (mDeleted)
        return;
    mDeleted = true;
    if (mRestoreCall)
        mRestoreCall->cancel();
    mRestoreCall.reset();
    // Null matches no live asset, so this clears out expired entries and the loop below removes
    // the listeners still in place.
    StopListening(nullptr);
    for (const auto& listening : mListening)
        if (const auto asset = listening.asset.lock())
            asset->removeEventListener(listening.type, listening.id);
    mListening.clear();
    mRequests.clear();
    texture_atlas.reset();
    // Others may still hold the render texture through the atlas or RenderTextureInstance, so its
    // hook is taken off before the loader lets go.
    if (mRenderTexture)
        mRenderTexture->setRestoreHook(nullptr);
    mRenderTexture.reset();
    mPictureTexture.reset();
}
