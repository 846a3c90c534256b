/*
 * Builds the still and moving decoration of the map and drives the parts that need timing of their
 * own. Create makes the object and runs Build, which fills separate lists of named clips, still
 * images and frame clips and then sets mBuilt. From then on the menu clock calls advanceTime,
 * which counts down the replays of one-shot frame clips and moves the two birds point by point
 * along the tables from MakePath. Delete takes the object off the clock before it empties the
 * lists.
 */
#include "Menu/MapPage/Animations/MapAnimationsSummerTheme.h"

#include "Common/Resources/MenuResources.h"
#include "Common/Utils/RandomSource.h"
#include "Menu/MapPage/Animations/CustomClip.h"
#include "Menu/MapPage/Animations/DustParticles.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/FrameClip.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double POINT_TIME = 1.0 / 24.0;
// Alpha of the last seven points: with 84 points, index 77 takes 0.8515625 and index 83 takes 0.
constexpr double FADE[7] = {0.8515625, 0.7109375, 0.5703125, 0.421875, 0.28125, 0.140625, 0};

struct PathShape {
    double r0, x0, y0, r1, x1, y1, yMid, yAmp, waves;
};

std::array<MapAnimationsSummerTheme::PathPoint, MapAnimationsSummerTheme::PATH_POINTS> MakePath(const PathShape& s)
{
    std::array<MapAnimationsSummerTheme::PathPoint, MapAnimationsSummerTheme::PATH_POINTS> points{};
    const int last = MapAnimationsSummerTheme::PATH_POINTS - 1;
    for (int i = 0; i <= last; ++i) {
        const double t = static_cast<double>(i) / last;
        // An eased sweep left to right, weaving on a sine whose ends meet the fixed points.
        const double x = s.x0 + (s.x1 - s.x0) * (t * 0.85 + 0.15 * t * t);
        const double straight = s.y0 + (s.y1 - s.y0) * t;
        const double weave = s.yAmp * std::sin(t * s.waves * 2 * std::numbers::pi);
        // The outer sine is zero at both ends, so neither the wave nor the pull towards yMid
        // shifts the end points. At t = 0.5 the first path gives 300 + 60 * sin(2.5 pi) = 360.
        const double y = straight + weave * std::sin(t * std::numbers::pi) + (s.yMid - (s.y0 + s.y1) / 2) * std::sin(t * std::numbers::pi);
        // Degrees between -30 and 30, swinging with the wave; this is not the true tangent of the
        // path.
        const double slope = std::cos(t * s.waves * 2 * std::numbers::pi) * 30;
        double rotation = i == 0 ? s.r0 : i == last ? s.r1 : slope;
        double alpha = i > last - 7 ? FADE[i - (last - 6)] : 1.0;
        points[static_cast<size_t>(i)] = {rotation, alpha, i == 0 ? s.x0 : i == last ? s.x1 : x, i == 0 ? s.y0 : i == last ? s.y1 : y};
    }
    return points;
}
} // namespace

const std::array<MapAnimationsSummerTheme::PathPoint, MapAnimationsSummerTheme::PATH_POINTS>&
MapAnimationsSummerTheme::FlightPath(int path)
{
    // Both tables are computed on the first call and kept, so the returned reference stays valid
    // while the program runs. Coordinates are three times those of the map: the first path ends at
    // x = 1681.5 / 3 = 560.5.
    static const auto first = MakePath({-33.61, -150.5, 330.05, -9.759, 1681.5, 217.25, 300, 60, 2.5});
    static const auto second = MakePath({-11.292, -66.55, 496.1, -28.093, 1713.75, 121.2, 320, 70, 3});
    return path == 1 ? first : second;
}

std::shared_ptr<MapAnimationsSummerTheme> MapAnimationsSummerTheme::Create()
{
    auto theme = std::make_shared<MapAnimationsSummerTheme>();
    theme->setTouchable(false);
    theme->Build();
    return theme;
}

void MapAnimationsSummerTheme::AddClip(const char* name, double x, double y, bool rest, bool random, double scaleX)
{
    auto clip = CustomClip::Create(name);
    clip->setX(static_cast<float>(x));
    clip->setY(static_cast<float>(y));
    clip->setScaleX(static_cast<float>(scaleX));
    clip->pause = rest;
    if (random)
        clip->Random();
    addChild(clip);
    // The order of this list counts: Build picks the birds out as its last two entries.
    mClips.push_back(clip);
}

void MapAnimationsSummerTheme::AddStill(const char* name, double x, double y)
{
    const auto resources = ZestrelGame::MenuResourcesInstance();
    const auto texture = resources ? resources->GetAnimationPiece(name) : nullptr;
    // A missing picture just leaves this piece out of the scene.
    if (!texture)
        return;
    auto image = engine::Image::create(texture);
    image->setX(static_cast<float>(x));
    image->setY(static_cast<float>(y));
    addChild(image);
    mStills.push_back(image);
}

void MapAnimationsSummerTheme::AddFrames(const char* prefix, double x, double y, double fps, int randomStart,
    double replayMin, double replaySpan)
{
    const auto resources = ZestrelGame::MenuResourcesInstance();
    auto frames = resources ? resources->GetAnimation(prefix) : std::vector<std::shared_ptr<engine::Texture>>{};
    if (frames.empty())
        return;
    auto clip = engine::FrameClip::create(frames, static_cast<float>(fps));
    clip->setX(static_cast<float>(x));
    clip->setY(static_cast<float>(y));
    // The cap keeps the start inside a clip that has fewer frames than randomStart.
    if (randomStart > 0)
        clip->setCurrentFrame(std::min(clip->numFrames() - 1, static_cast<int>(RandomSource::Cosmetic() * randomStart)));
    // A positive replayMin makes the clip play once and wait for advanceTime to restart it;
    // otherwise it loops by itself.
    const bool replays = replayMin > 0;
    clip->setLoop(!replays);
    addChild(clip);
    mFrameClips.push_back(clip);
    const auto clock = ZestrelGame::MenuJuggler();
    if (clock)
        clock->add(clip);
    if (!replays)
        return;
    // The listener keeps an index, not a reference, because later calls grow mRestarts and may
    // move its elements.
    const size_t slot = mRestarts.size();
    mRestarts.push_back({clip, -1});
    clip->addEventListener(engine::Event::COMPLETE, [this, replayMin, replaySpan, slot](engine::Event&) {
        // Arms the countdown. The eyes, with a minimum of 4 and a span of 0, wait exactly 4
        // seconds; the tongue waits 5 seconds plus a random share of 5.
        mRestarts[slot].in = replayMin + RandomSource::Cosmetic() * replaySpan;
    });
}

void MapAnimationsSummerTheme::Build()
{
    AddClip("carrot1", 322.23, 583.77, true, false);
    AddClip("carrot2", 313.18, 678.96, true, false);
    AddClip("carrot3", 355.08, 698, true, false);
    AddClip("eyelashes1", 99.78, 1130.5, false, false);
    AddClip("eyelashes2", 166.45, 1167.61, false, false);
    AddClip("flower1", 256.41, 1209.86, false, false);
    AddClip("flower2", 151.85, 1207.81, false, false);
    AddClip("flower3", 58.51, 1157.36, false, false);
    for (const auto& [x, y] : {std::pair{221.55, 326.33}, {211.47, 331.52}, {213.77, 216.97}, {224.25, 220.79},
             {51.98, 248.89}, {175.96, 284.68}})
        AddClip("grass", x, y, false, true);
    AddClip("leave1", 289.84, 707.78, false, false);
    AddClip("leave2", 59.192, 744.62, false, false);
    AddClip("sheep", 330.99, 1674.2, true, true);
    AddClip("sheep", 428.51, 1656.95, true, true, -1);
    AddClip("sheep", 438.63, 1679.36, true, true, -1);
    AddClip("waterfall", 38.9, 1374.58, false, false);
    AddClip("waves1", 0.61, 1506.25, false, false);
    AddClip("waves2", -28.9, 1523.87, false, false);
    AddStill("shore_lv5_001", 137.2, 1477.48);
    AddStill("smog_01", 357.02, 338.12);
    AddStill("ledder_lv1_01", 396.27, 310.85);
    AddStill("smog_01", 65.9, 1446.42);
    AddClip("smog1", 323.83, 347.11, false, false);
    AddClip("smog3", 376.63, 356.64, false, false);
    AddClip("smog5", 110.18, 1468.63, false, false);
    AddClip("smog6", -6.37, 1454.8, false, false);
    AddClip("smog4", 57.14, 1487.82, false, false);
    AddClip("tshirt", 442.92, 874.11, false, false);
    AddFrames("smoke_animation", 432.36, 940.71, 20, 5, 0, 0);
    AddFrames("smoke_animation", 442.4, 1271.89, 24, 5, 0, 0);
    AddFrames("tongue_animation", 385.24, 585.32, 24, 0, 5, 5);
    AddFrames("eyes_animation", 403.63, 463.94, 24, 0, 4, 0);
    mDust = std::make_shared<DustParticles>();
    mDust->setX(150);
    addChild(mDust);
    if (const auto clock = ZestrelGame::MenuJuggler())
        clock->add(mDust);
    AddFrames("squirell_animation", 115.97, 111.46, 24, 0, 5, 10);
    AddClip("bird", 0, 240, false, false);
    AddClip("bird", 250, 150, false, false);
    // Holds only while the two bird clips are the last ones added.
    mBirds[0] = mClips[mClips.size() - 2];
    mBirds[1] = mClips.back();
    for (const auto& bird : mBirds)
        bird->setScale(0.7f);
    mBuilt = true;
}

void MapAnimationsSummerTheme::advanceTime(double dt)
{
    // Ticks do nothing until Build has filled mBirds, and again after Delete.
    if (!mBuilt)
        return;
    // A negative value means idle and is not counted down. It goes back to -1 before the clip
    // plays, so one completion gives one replay.
    for (Restart& restart : mRestarts)
        if (restart.in >= 0 && (restart.in -= dt) <= 0) {
            restart.in = -1;
            if (const auto clip = restart.clip.lock()) {
                clip->setCurrentFrame(0);
                clip->play();
            }
        }
    if (mBirdsReturnIn >= 0 && (mBirdsReturnIn -= dt) <= 0) {
        mBirdsReturnIn = -1;
        animate_birds = true;
    }
    if (!animate_birds)
        return;
    mAccumulated += dt;
    for (int path = 0; path < 2; ++path) {
        const PathPoint& point = FlightPath(path + 1)[static_cast<size_t>(mPoint)];
        mBirds[path]->setX(static_cast<float>(point.x / 3));
        mBirds[path]->setY(static_cast<float>(point.y / 3));
        mBirds[path]->setAlpha(static_cast<float>(point.alpha));
        mBirds[path]->setRotation(static_cast<float>(point.rotation * std::numbers::pi / 180));
    }
    if (mAccumulated > POINT_TIME) {
        // The surplus is dropped, so one call advances at most one point and a long frame slows
        // the flight instead of skipping points. At 60 ticks a second the third tick reaches 0.05
        // s, above 1/24, so 84 points take 4.2 s.
        mAccumulated = 0;
        if (++mPoint >= PATH_POINTS) {
            mPoint = 0;
            // The last point has alpha 0, so the birds stay invisible where they stopped until the
            // pause is over.
            animate_birds = false;
            mBirdsReturnIn = 5 + RandomSource::Cosmetic() * 10;
        }
    }
}

void MapAnimationsSummerTheme::Delete()
{
    // The clock is fetched once and used twice: for this object and for the frame clips that
    // AddFrames registered one by one.
    const auto clock = ZestrelGame::MenuJuggler();
    if (clock)
        clock->remove(this);
    mRestarts.clear();
    mBirdsReturnIn = -1;
    mBuilt = false;
    for (const auto& clip : mClips)
        clip->Delete();
    mClips.clear();
    for (const auto& still : mStills)
        still->removeFromParent();
    mStills.clear();
    for (const auto& clip : mFrameClips) {
        if (clock)
            clock->remove(clip);
        // The COMPLETE listeners hold a raw this and index mRestarts, already empty here, so they
        // must not outlive this step.
        clip->removeEventListeners();
        clip->removeFromParent();
    }
    mFrameClips.clear();
    if (mDust)
        mDust->Delete();
    mDust.reset();
    removeFromParent();
}
