/*
 * Declares a won-level popup whose animation is stepped by time: advanceTime takes the seconds or
 * fraction passed in as dt, and the elapsed times, the next-star fields and the two particle lists
 * hold what must survive from one step to the next. Results and goals are kept apart from the
 * widgets that display them. Particle images belong to a static pool, so they are shared across
 * popups, while the particle records belong to one popup.
 */
#pragma once

#include "Common/PopupLibrary/LevelPopups/LevelPopupBase.h"
#include "engine/anim/Animatable.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
// Forward declarations are enough here because the members hold these types through shared_ptr;
// code that uses the objects needs the full headers.
class Image;
class TextField;
}
class GoalsData;
class LevelEndGoals;
class Star;
class TiledButton3;

// The popup that ends a won level: the score, the stars coming in one by one with their
// bursts and sparkles, the goals reached, Share and Continue.
class LevelTakenPopup : public LevelPopupBase, public engine::Animatable {
public:
    static constexpr float RADIUS = 32;

    LevelTakenPopup();
    void Build() override;

    // Fills the class-wide particle pool once per run.
    static void initPool(int count = 0);
    // Static like the pool itself, so it can be asked without a popup and its answer covers the
    // whole class.
    static size_t PoolSize() { return sSparkleImages.size(); }

    void ReInitPopup(const PopupArgs& args) override;
    void OnShowing() override;
    void OnShowed() override;
    void OnHided() override;
    void advanceTime(double dt) override;

    void OnCloseButtonClicked();
    void OnContinueButtonClicked();
    void OnShareButtonClicked();

    int Stars() const { return stars; }
    const std::array<std::shared_ptr<Star>, 3>& StarWidgets() const { return mStars; }
    size_t LiveSparkles() const { return sparkle_particles.size(); }
    size_t LiveExplosionParticles() const { return explosion_particles.size(); }
    const std::shared_ptr<TiledButton3>& ShareButton() const { return share_button; }
    const std::shared_ptr<TiledButton3>& ContinueButton() const { return continue_button; }
    const std::shared_ptr<engine::TextField>& ScoreText() const { return score_tf; }
    const std::shared_ptr<LevelEndGoals>& GoalsStrip() const { return goals; }

private:
    // One moving image with its own path and clock. The record shares ownership of the image, so
    // the image stays alive at least as long as the record does.
    struct Particle {
        std::shared_ptr<engine::Image> sparkle;
        double total_time = 0;
        float start_x = 0, start_y = 0, final_x = 0, final_y = 0;
        double speed = 0;
        double life_time = 0;
    };

    static std::shared_ptr<engine::Image> fromPool();
    static void toPool(const std::shared_ptr<engine::Image>& image);
    void HideStars();
    void AnimateStars();
    void StartStar(int number);
    void AddSparkle(const Star& star);
    void AddExplosion(const Star& star);
    void setGoals();

    int stars = 0;
    double points = 0;
    std::shared_ptr<GoalsData> mGoalsData;
    bool close_pressed = false;
    bool continue_pressed = false;
    // Exactly three entries, so an index must be 0 to 2. Each pointer is null until a widget is
    // assigned.
    std::array<std::shared_ptr<Star>, 3> mStars;
    std::array<std::shared_ptr<engine::Image>, 3> mStarSlots;
    std::shared_ptr<engine::TextField> score_tf;
    std::shared_ptr<engine::TextField> goals_tf;
    std::shared_ptr<TiledButton3> share_button;
    std::shared_ptr<TiledButton3> continue_button;
    std::shared_ptr<engine::DisplayObjectContainer> sparkles_layer;
    std::shared_ptr<engine::DisplayObjectContainer> stars_layer;
    std::shared_ptr<LevelEndGoals> goals;
    double appearing_time_elapsed = 0;
    bool show_next_star = false;
    double time_to_next_star = 0;
    int next_star = 0;
    double scale_time_elapsed = 0;
    std::vector<Particle> sparkle_particles;
    std::vector<Particle> explosion_particles;

    static std::vector<std::shared_ptr<engine::Image>> sSparkleImages;
    static bool sInitialized;
};
