/*
 * Presents the result of a finished level with score, goals and stars that fly in one after
 * another, then moves the player on once it is hidden. ReInitPopup loads a result and clears the
 * last show, OnShowing joins the popups clock, and OnShowed launches the first star. From there
 * advanceTime drives the animation, with each landing arming the next star. The buttons set a flag
 * and ask for the popup to be hidden; OnHided reads the flags to choose the destination. Spark
 * images come from a static pool shared between instances.
 */
#include "Common/PopupLibrary/LevelPopups/LevelTakenPopup.h"

#include "Common/GameOptions/CommonParameters.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/Goals/GoalsData.h"
#include "Common/PopupLibrary/LevelPopups/LevelEndGoals.h"
#include "Common/PopupLibrary/LevelPopups/Star.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "Model/GameDates.h"
#include "Server/facebook/IFacebook.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"

#include <cmath>
#include <numbers>

std::vector<std::shared_ptr<engine::Image>> LevelTakenPopup::sSparkleImages;
bool LevelTakenPopup::sInitialized = false;

namespace {

constexpr float CENTRE = LevelPopupBase::WIDTH / 2;

// Cubic: slow at first and fast at the end. Halfway through the time, 0.5 gives 0.125 of the way.
double EaseIn(double t) { return t * t * t; }
float Degrees(double degrees) { return static_cast<float>(degrees * std::numbers::pi / 180); }

// The pivot is the button's centre, so the Y of 238 and the X set in ReInitPopup are positions of
// the centre.
std::shared_ptr<TiledButton3> MakeButton(const std::string& prefix, const std::string& key, std::uint32_t glowColor)
{
    const auto label = PopupRoutines::NewButtonLabel(key, 70, 20, 18, glowColor, 1, 1.4);
    auto button = TiledButton3::Create(PopupRoutines::Texture(prefix + "0"), PopupRoutines::Texture(prefix + "1"),
        PopupRoutines::Texture(prefix + "2"), label, nullptr, nullptr, nullptr, false);
    button->setPivotX(button->width() / 2);
    button->setPivotY(button->height() / 2);
    button->setY(280 - 42);
    TextFieldRoutines::RegisterButton(button, key);
    return button;
}

} // namespace

LevelTakenPopup::LevelTakenPopup()
    : LevelPopupBase([this]() { OnCloseButtonClicked(); })
{
}

void LevelTakenPopup::Build()
{
    LevelPopupBase::Build();
    const float c = CENTRE;
    score_tf = PopupRoutines::NewText(130, 24, " ", 22, 0x7A4213, 0xF1A84A, true);
    score_tf->setX(c - 65);
    score_tf->setY(95.13f);
    texts_layer->addChild(score_tf);
    goals_tf = PopupRoutines::NewText(130, 20, UtilFunctions::GetTranslatedString("Goals/MainTitle"), 20, 0x7A4213,
        0xF1A84A, true);
    goals_tf->setX(c - 65);
    goals_tf->setY(125);
    TextFieldRoutines::RegisterTextField(goals_tf, "Goals/MainTitle");
    texts_layer->addChild(goals_tf);

    share_button = MakeButton("wooden_share_btn_", "LevelTakenPopup/shareButton", 0x0A6789);
    share_button->CallBackOnTriggered([this](const std::optional<std::string>&) { OnShareButtonClicked(); });
    continue_button = MakeButton("wooden_play_short_btn_", "LevelTakenPopup/continueButton", 0x128907);
    continue_button->CallBackOnTriggered([this](const std::optional<std::string>&) { OnContinueButtonClicked(); });
    addChild(share_button);
    addChild(continue_button);
    // Sparks lie over the buttons and under the stars, following the order of adding. Both layers
    // ignore touches, or they would take taps meant for the buttons below.
    sparkles_layer = std::make_shared<engine::DisplayObjectContainer>();
    sparkles_layer->setBlendMode("add");
    sparkles_layer->setTouchable(false);
    addChild(sparkles_layer);
    stars_layer = std::make_shared<engine::DisplayObjectContainer>();
    stars_layer->setTouchable(false);
    addChild(stars_layer);

    const auto starTexture = PopupRoutines::Texture("wooden_star_disabled");
    const float starWidth = PopupRoutines::NewImage("wooden_star_disabled")->width();
    // The order is left, right, middle, and it is also the order in which earned stars fill the
    // slots. The middle one comes last, so it is drawn over its smaller neighbours.
    const float xs[3] = {c - starWidth, c + starWidth, c};
    const float ys[3] = {70, 70, 65};
    const float tilts[3] = {-22, 22, 0};
    const float scales[3] = {0.77f, 0.77f, 1};
    for (size_t i = 0; i < 3; ++i) {
        auto slot = PopupRoutines::NewImage("wooden_star_disabled", true);
        slot->setX(xs[i]);
        slot->setY(ys[i]);
        slot->setRotation(Degrees(tilts[i]));
        // The right slot is the left one mirrored through a negative X scale; its star gets the
        // same by flip.
        slot->setScaleX(i == 1 ? -scales[i] : scales[i]);
        slot->setScaleY(scales[i]);
        stars_layer->addChild(slot);
        mStarSlots[i] = slot;
    }
    // The stars are added after all three empty slots, so a star that flies in at up to three
    // times its size covers the neighbouring slots too.
    for (size_t i = 0; i < 3; ++i) {
        auto star = MakeBuilt<Star>();
        star->setX(xs[i]);
        star->setY(ys[i]);
        star->inner_rotation(Degrees(tilts[i]));
        star->inner_scale(scales[i]);
        if (i == 1)
            star->flip();
        stars_layer->addChild(star);
        mStars[i] = star;
    }
    (void)starTexture;
}

// Fills the pool on the first call alone. Later calls return at once, whatever count they pass,
// because the pool is static.
void LevelTakenPopup::initPool(int count)
{
    if (sInitialized)
        return;
    sInitialized = true;
    for (int i = 0; i < count; ++i)
        sSparkleImages.push_back(PopupRoutines::NewImage("wooden_star_particle"));
}

// Takes an image from the pool or makes a new one when it is empty, so a burst never runs short.
// Alpha, rotation and scale are reset because particles come back faded and turned. The pivot is
// left as it was, and both callers set it.
std::shared_ptr<engine::Image> LevelTakenPopup::fromPool()
{
    if (sSparkleImages.empty())
        return PopupRoutines::NewImage("wooden_star_particle");
    auto image = std::move(sSparkleImages.back());
    sSparkleImages.pop_back();
    image->setAlpha(1);
    image->setRotation(0);
    image->setScale(1);
    return image;
}

// The image must be off its layer and be handed in once: a duplicate entry would later give two
// particles the same image.
void LevelTakenPopup::toPool(const std::shared_ptr<engine::Image>& image) { sSparkleImages.push_back(image); }

void LevelTakenPopup::ReInitPopup(const PopupArgs& args)
{
    // Cleared before each show, or a press from the last one would steer OnHided again.
    close_pressed = false;
    continue_pressed = false;
    const bool guest = GameDates::IsGuest();
    share_button->setVisible(!guest);
    if (guest) {
        continue_button->setX(CENTRE);
    } else {
        // The two buttons stand on either side of the centre with a gap of 16 between them. Half
        // widths are used because the pivots are central.
        continue_button->setX(CENTRE - continue_button->width() / 2 - 8);
        share_button->setX(CENTRE + share_button->width() / 2 + 8);
    }
    if (args.IsNone() || args.GetInt("level_number") == 0)
        return;
    level_number = args.GetInt("level_number");
    title_tf->setText(UtilFunctions::GetTranslatedString("LevelTakenPopup/title", {std::to_string(level_number)}));
    const auto& record = args.ExitParams();
    // Without an exit record the popup shows no score and has no goals, rather than keeping those
    // of an earlier level.
    stars = record ? record->stars_earned() : 0;
    points = record ? record->score_earned() : 0;
    score_tf->setText(UtilFunctions::GetTranslatedString("LevelTakenPopup/message")
        + std::to_string(static_cast<long long>(std::floor(points))));
    mGoalsData = record ? record->goal_data() : nullptr;
    setGoals();
    HideStars();
}

void LevelTakenPopup::setGoals()
{
    goals = LevelEndGoals::Replace(*this, goals, LevelEndGoals::Kind::Taken, mGoalsData);
}

// Returns the popup to its state before the stars. The popup can be hidden in mid-animation, so
// particles may still be in flight; they are detached before going to the pool.
void LevelTakenPopup::HideStars()
{
    for (auto* list : {&sparkle_particles, &explosion_particles}) {
        for (const Particle& particle : *list) {
            particle.sparkle->removeFromParent();
            toPool(particle.sparkle);
        }
        list->clear();
    }
    for (const auto& slot : mStarSlots)
        slot->setVisible(true);
    for (const auto& star : mStars) {
        star->setVisible(false);
        star->setScale(3);
        star->Reset();
    }
    // Otherwise a step left waiting from the last show could launch a star in this one.
    show_next_star = false;
}

// Joins the clock here and leaves it in OnHided, so advanceTime runs while the popup is up,
// including the time before OnShowed.
void LevelTakenPopup::OnShowing()
{
    if (const auto clock = ZestrelGame::PopupsJuggler())
        clock->add(std::dynamic_pointer_cast<engine::Animatable>(shared_from_this()));
    LevelPopupBase::OnShowing();
}

void LevelTakenPopup::OnShowed()
{
    LevelPopupBase::OnShowed();
    AnimateStars();
}

void LevelTakenPopup::AnimateStars()
{
    mStars[0]->setVisible(true);
    mStars[0]->IsAppearing = true;
    // The clock has been adding to this value since OnShowing. Without the reset the first star
    // would be past the end of its flight and simply appear in place.
    appearing_time_elapsed = 0;
}

// One animation step: new sparkles, particle movement, the pulse, the flying star, the wait for
// the next one, and the shake. The pulse comes before the flight because it sets a scale for all
// three stars, which the flight then overwrites for the one that is arriving.
void LevelTakenPopup::advanceTime(double dt)
{
    // The draw is made once per step for each landed star, so the density of sparkles follows the
    // number of steps rather than the time.
    for (int k = 1; k <= 3; ++k)
        if (stars >= k && mStars[static_cast<size_t>(k - 1)]->AnimateSparkles && RandomSource::Cosmetic() > 0.5)
            AddSparkle(*mStars[static_cast<size_t>(k - 1)]);

    // The index moves on only when the particle stays. After an erase the next particle has taken
    // the same index, and advancing would skip it.
    for (size_t i = 0; i < sparkle_particles.size();) {
        Particle& p = sparkle_particles[i];
        // Doubling the time gives a sparkle half a second of life. It fades along the cubic curve,
        // so halfway out it still has an alpha of 0.875.
        p.total_time += 2 * dt;
        if (p.total_time <= 1) {
            p.sparkle->setX(p.start_x + (p.final_x - p.start_x) * static_cast<float>(p.total_time));
            p.sparkle->setY(p.start_y + (p.final_y - p.start_y) * static_cast<float>(p.total_time));
            p.sparkle->setAlpha(static_cast<float>(1 - EaseIn(p.total_time)));
            ++i;
            continue;
        }
        p.sparkle->removeFromParent();
        toPool(p.sparkle);
        sparkle_particles.erase(sparkle_particles.begin() + static_cast<long>(i));
    }

    for (size_t i = 0; i < explosion_particles.size();) {
        Particle& p = explosion_particles[i];
        // The speed lies between 2 and 3, so the flight takes from a third to half a second, and
        // the particles do not all arrive together.
        p.total_time += p.speed * dt;
        if (p.total_time <= 1) {
            const auto e = static_cast<float>(EaseIn(p.total_time));
            p.sparkle->setX(p.start_x + (p.final_x - p.start_x) * e);
            p.sparkle->setY(p.start_y + (p.final_y - p.start_y) * e);
            ++i;
            continue;
        }
        if (p.life_time > 0) {
            // After the flight the particle drops and fades, counted in clock steps.
            p.sparkle->setRotation(p.sparkle->rotation() + Degrees(5));
            // One is taken off per step while the value is above 0, so a life of 22.4 lasts 23
            // steps, in which the particle falls 69 units.
            p.life_time -= 1;
            p.sparkle->setAlpha(p.sparkle->alpha() - 0.1f);
            p.sparkle->setY(p.sparkle->y() + 3);
            ++i;
            continue;
        }
        p.sparkle->removeFromParent();
        toPool(p.sparkle);
        explosion_particles.erase(explosion_particles.begin() + static_cast<long>(i));
    }

    scale_time_elapsed += dt;
    for (int k = 1; k <= 3; ++k) {
        const auto& star = mStars[static_cast<size_t>(k - 1)];
        // The pulse swings between 1.05 and 1.15, and one swing takes about 1.26 seconds. The
        // other stars go back to 1.
        if (stars >= k && star->AnimateScale)
            star->setScale(static_cast<float>(1.1 - 0.05 * std::sin(5 * scale_time_elapsed)));
        else
            star->setScale(1);
    }

    // One value times every flight, which works because a single star flies at a time. Four times
    // the clock makes the flight a quarter of a second.
    appearing_time_elapsed += 4 * dt;
    const double t = appearing_time_elapsed;
    for (int k = 1; k <= 3; ++k) {
        const auto& star = mStars[static_cast<size_t>(k - 1)];
        if (!star->IsAppearing)
            continue;
        // The burst goes off once, in the middle of the flight, when the star is still 2.75 times
        // its size. It is tested before the landing, so a long step that jumps from 0.4 to 1.2
        // still sets it off.
        if (t > 0.5 && !star->Exploded) {
            star->Exploded = true;
            AddExplosion(*star);
        }
        if (t <= 1) {
            star->setScale(static_cast<float>(3 - 2 * EaseIn(t)));
            star->setAlpha(static_cast<float>(0.3 + 0.7 * EaseIn(t)));
        } else {
            // A step rarely ends exactly on 1, so the final scale and alpha are set outright.
            star->setScale(1);
            star->setAlpha(1);
            star->IsAppearing = false;
            star->AnimateSparkles = true;
            star->AnimateShaking = true;
            next_star = k + 1;
            show_next_star = true;
            time_to_next_star = 0;
        }
    }
    if (show_next_star) {
        // Eight times the clock makes a pause of an eighth of a second between one landing and the
        // next flight.
        time_to_next_star += 8 * dt;
        if (time_to_next_star > 1) {
            show_next_star = false;
            // After the third star the number is 4 and the chain ends. With two stars earned it
            // ends earlier: number 3 is not started, so no landing arms another.
            if (next_star <= 3) {
                appearing_time_elapsed = 0;
                if (stars >= next_star)
                    StartStar(next_star);
            }
        }
    }

    for (const auto& star : mStars)
        if (star->AnimateShaking)
            star->StepShake(dt);
}

// Takes a number from 1 to 3. The caller resets the flight time first, since the star reads it
// from its first step.
void LevelTakenPopup::StartStar(int number)
{
    const auto& star = mStars[static_cast<size_t>(number - 1)];
    star->setVisible(true);
    star->IsAppearing = true;
}

void LevelTakenPopup::AddSparkle(const Star& star)
{
    Particle particle;
    particle.sparkle = fromPool();
    // The pivot is in the image's unscaled units, while the width includes the scale, hence the
    // division.
    particle.sparkle->setPivotX(particle.sparkle->width() / 2 / particle.sparkle->scaleX());
    particle.sparkle->setPivotY(particle.sparkle->height() / 2 / particle.sparkle->scaleY());
    particle.start_x = star.x();
    particle.start_y = star.y();
    particle.sparkle->setX(star.x());
    particle.sparkle->setY(star.y());
    particle.sparkle->setRotation(Degrees(RandomSource::Cosmetic() * 360));
    sparkles_layer->addChild(particle.sparkle);
    const double theta = RandomSource::Cosmetic() * 2 * std::numbers::pi;
    // With draws from 0 to 1 the distance is within 2.5 of RADIUS. The two axes draw separately,
    // so the end points are scattered a little around the circle instead of lying on it.
    particle.final_x = star.x() + static_cast<float>((RADIUS + 2.5 - 5 * RandomSource::Cosmetic()) * std::cos(theta));
    particle.final_y = star.y() + static_cast<float>((RADIUS + 2.5 - 5 * RandomSource::Cosmetic()) * std::sin(theta));
    sparkle_particles.push_back(std::move(particle));
}

// Sends 100 particles out in a full circle, 3.6 degrees apart: number 25 leaves at 90 degrees.
// Each axis draws its own reach between 35 and 120, which gives the burst a ragged edge.
void LevelTakenPopup::AddExplosion(const Star& star)
{
    for (int i = 0; i < 100; ++i) {
        Particle particle;
        particle.sparkle = fromPool();
        // Set before the scale, while the width is still the unscaled one that the pivot needs.
        particle.sparkle->setPivotX(particle.sparkle->width() / 2);
        particle.sparkle->setPivotY(particle.sparkle->height() / 2);
        // About half the particles are small, 0.5 to 0.7, and the rest are 1 to 1.2.
        particle.sparkle->setScale(static_cast<float>(
            RandomSource::Cosmetic() > 0.5 ? 0.5 + 0.2 * RandomSource::Cosmetic() : 1 + 0.2 * RandomSource::Cosmetic()));
        particle.start_x = star.x();
        particle.start_y = star.y();
        particle.sparkle->setX(star.x());
        particle.sparkle->setY(star.y());
        particle.sparkle->setRotation(Degrees(RandomSource::Cosmetic() * 360));
        particle.speed = 2 + RandomSource::Cosmetic();
        particle.life_time = 20 + 5 * RandomSource::Cosmetic();
        const double angle = 3.6 * i * std::numbers::pi / 180;
        particle.final_x = star.x() + static_cast<float>((120 - 85 * RandomSource::Cosmetic()) * std::cos(angle));
        particle.final_y = star.y() + static_cast<float>((120 - 85 * RandomSource::Cosmetic()) * std::sin(angle));
        sparkles_layer->addChild(particle.sparkle);
        explosion_particles.push_back(std::move(particle));
    }
}

// Leaves the clock, then moves the player on according to the button that was pressed. Closing is
// tested before continuing. Over the menu, or when the popup was hidden without a button, there is
// nowhere to go and it just disappears.
void LevelTakenPopup::OnHided()
{
    LevelPopupBase::OnHided();
    if (const auto clock = ZestrelGame::PopupsJuggler())
        clock->remove(dynamic_cast<engine::Animatable*>(this));
    const bool onLevel = !ZestrelGame::IsMenuActive();
    const auto leave = []() {
        if (const auto handler = GamePlay::LevelExitHandlerInstance())
            handler->LeaveToMenu();
    };
    if (close_pressed && onLevel) {
        leave();
    } else if (continue_pressed && onLevel) {
        const auto common = ZestrelGame::CommonParametersInstance();
        const ZestrelGame* root = ZestrelGame::Instance();
        // New players in their first session who have not yet gone back to the menu go straight to
        // the next level's enter popup. Finishing level 4 opens level 5, while finishing level 5
        // leads to the menu. If the common parameters are not there, the menu is chosen as well.
        const bool newPlayerChain = level_number < 5 && root && root->IsNewUserFirstSession() && common
            && !common->UserExitedAtLeastOnceToMenu();
        if (newPlayerChain) {
            if (const auto popups = ZestrelGame::PopupsManagerInstance())
                popups->ShowPopup(PopupId::LEVEL_ENTER_POPUP, PopupArgs{{"level_number", level_number + 1}});
        } else {
            leave();
        }
    }
    // The goals belong to this one result, so they are released at the end of the show;
    // ReInitPopup takes new ones from the next record.
    if (mGoalsData)
        mGoalsData->Delete();
    mGoalsData.reset();
}

void LevelTakenPopup::OnCloseButtonClicked()
{
    // The flag has to be set before the hide, because OnHided reads it.
    close_pressed = true;
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::LEVEL_TAKEN_POPUP);
}

void LevelTakenPopup::OnContinueButtonClicked()
{
    continue_pressed = true;
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::LEVEL_TAKEN_POPUP);
}

void LevelTakenPopup::OnShareButtonClicked()
{
    // Sharing also counts as continuing, so the player moves on in the same way afterwards.
    continue_pressed = true;
    if (const auto facebook = ZestrelGame::FacebookInstance())
        facebook->shareLevelCompleted(level_number, points);
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::LEVEL_TAKEN_POPUP);
}
