/*
 * Shows the popup that comes before a level and starts that level once the popup has hidden.
 * ReInitPopup limits the requested level to what is open, then refills the stars, booster slots
 * and goals row, creating those widgets on the first call and reusing them later. The show and
 * hide events put the popup on the popups clock and take it off again, and the clock drives the
 * star shaking through advanceTime. The buttons only set a flag and ask for hiding; OnHided reads
 * the flags and enters the level or leaves to the menu.
 */
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"

#include "Common/Constants/MenuConstants.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/PopupLibrary/LevelPopups/Star.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Resources/LevelsXMLResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Resources/Resources.h"
#include "Common/Utils/CoordinatesNormalization.h"
#include "Common/Utils/DisplayObjectsRoutines.h"
#include "Common/Utils/RandomSource.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "Controllers/GameFlow.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/LevelExitHandler/LevelExitHandler.h"
#include "Model/GameDates.h"
#include "Model/SubLocationDates.h"
#include "ZestrelGame.h"
#include "engine/anim/Clock.h"
#include "engine/display/Image.h"
#include "engine/input/TouchEvent.h"
#include "engine/text/TextField.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace LevelPopups {

namespace {

constexpr float CENTRE = LevelPopupBase::WIDTH / 2;

// Indexed by goal count minus one, then by goal: the second of three goals is at [2][1], the point
// 85, 23.5.
const std::vector<std::vector<engine::Point>>& GoalPositions()
{
    static const std::vector<std::vector<engine::Point>> positions = {
        {{85, 23.5f}},
        {{50, 26}, {120, 26}},
        {{26, 29.7f}, {85, 23.5f}, {144, 29.7f}},
        {{22, 29.7f}, {64, 22.5f}, {106, 22.5f}, {148, 29.7f}},
    };
    return positions;
}

// Eases from 0 to 1 with a spring that overshoots: at t = 0.1 it gives 0.5 * 0.5 + 1 = 1.25. Times
// outside 0 to 1 are held at the end values.
double ElasticOut(double t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    return std::pow(2, -10 * t) * std::sin((t - 0.3 / 4) * 2 * std::numbers::pi / 0.3) + 1;
}

// Starts fast and slows towards 1: t = 0.5 already gives 0.875.
double CubicOut(double t) { return (t - 1) * (t - 1) * (t - 1) + 1; }

} // namespace

void EnterLevelGoal::Build()
{
    addChild(PopupRoutines::NewImage("wooden_goal_bg", true));
}

void EnterLevelGoal::ReInit(const std::string& texture)
{
    if (mPicture) {
        mPicture->setTexture(PopupRoutines::Texture(texture));
        // The image keeps its old size when only the texture changes, so it is resized before the
        // pivot below is taken from its width and height.
        mPicture->readjustSize();
    } else {
        mPicture = PopupRoutines::NewImage(texture);
        addChild(mPicture);
    }
    mPicture->setPivotX(mPicture->width() / 2);
    mPicture->setPivotY(mPicture->height() / 2);
}

void EnterLevelGoals::Build()
{
    auto left = PopupRoutines::NewImage("wooden_goals_bg");
    auto right = PopupRoutines::NewImage("wooden_goals_bg");
    right->setScaleX(-1);
    right->setX(2 * right->width() - 1);
    addChild(left);
    addChild(right);
}

// Widgets are pooled: the list grows up to the index asked for and never shrinks. The widget comes
// back visible because ReInit hides the whole pool first.
std::shared_ptr<EnterLevelGoal> EnterLevelGoals::Widget(size_t index)
{
    while (goals.size() <= index) {
        goals.push_back(MakeBuilt<EnterLevelGoal>());
        addChild(goals.back());
    }
    goals[index]->setVisible(true);
    return goals[index];
}

void EnterLevelGoals::ReInit(const GoalsData& data)
{
    // A level with fewer goals than the last one would otherwise keep showing the surplus
    // pictures. If the data holds no known goal kind, the row stays empty.
    for (const auto& goal : goals)
        goal->setVisible(false);
    const auto place = [](const std::shared_ptr<EnterLevelGoal>& widget, const engine::Point& at) {
        widget->setX(at.x);
        widget->setY(at.y);
    };
    if (const auto resources = data.GetCollectResourceGoals()) {
        // GoalPositions has layouts for one to four goals, so further goals are not drawn. With a
        // count of zero the loop does not run and no layout is looked up.
        const int count = std::min(resources->GoalsCount(), 4);
        for (int i = 0; i < count; ++i) {
            auto widget = Widget(static_cast<size_t>(i));
            widget->ReInit(PopupsResources::ItemTextureNameForPopups(resources->GetItemCollectGoalRef(i)->Type()));
            place(widget, GoalPositions()[static_cast<size_t>(count - 1)][static_cast<size_t>(i)]);
        }
    } else if (data.GetCollectPatternsGoals()) {
        auto widget = Widget(0);
        widget->ReInit("pattern_goal");
        place(widget, {85, 23.5f});
    } else if (data.GetCollectGingersGoals()) {
        auto widget = Widget(0);
        widget->ReInit("ginger_goal");
        place(widget, {85, 23.5f});
    }
}

int EnterLevelGoals::ShownGoals() const
{
    return static_cast<int>(std::count_if(goals.begin(), goals.end(), [](const auto& goal) { return goal->visible(); }));
}

void Booster::Build()
{
    // Each ReInit calls Build, and LevelBoosters creates its slots without building them, so the
    // first ReInit adds the plate and this check stops later ones from adding another.
    if (mBackground)
        return;
    mBackground = PopupRoutines::NewImage("wooden_booster_bg", true);
    addChild(mBackground);
}

void Booster::ReInit(const std::string& id)
{
    _booster_id = id;
    ReInit();
}

// Brings the slot in line with the player's data and can be called at any time. The slot ends in
// one of three states: a bare plate for an empty, unknown or still locked booster, a counter when
// some are in stock, or a buy button that reacts to taps.
void Booster::ReInit()
{
    const auto& model = GameDates::getInstance();
    const ::Booster* product = _booster_id.empty() ? nullptr : model->getBooster(_booster_id);
    double stock = 0;
    for (const auto& entry : model->bought_boosters)
        if (entry.id == _booster_id) {
            stock = entry.quantity;
            break;
        }
    Build();
    // The old listener is dropped before anything else is decided. Otherwise each refresh would
    // add one more and a single tap would open the buy popup several times, and a slot that now
    // has stock would still react.
    if (mTapListener != 0)
        removeEventListener(engine::Event::TOUCH, mTapListener);
    mTapListener = 0;
    // The level being played next is one above the stored level: with a stored level of 9 this is
    // 10, so a booster with open_level 10 is shown and one with 11 is not. Without a user only
    // boosters open from level 1 appear.
    const int openLevel = model->user ? static_cast<int>(model->user->level) + 1 : 1;
    mHasProduct = product && openLevel >= product->open_level;
    if (!mHasProduct) {
        for (const auto& part : {mPicture, mBuyButton, mCounterBg})
            if (part)
                part->setVisible(false);
        if (mCounter)
            mCounter->setVisible(false);
        return;
    }
    if (!mPicture) {
        mPicture = PopupRoutines::NewImage(_booster_id + "_booster", true);
        addChild(mPicture);
    } else {
        mPicture->setTexture(PopupRoutines::Texture(_booster_id + "_booster"));
    }
    mPicture->setVisible(true);
    // The buy button, counter plate and counter text are created together, so testing the first
    // one covers all three.
    if (!mBuyButton) {
        mBuyButton = PopupRoutines::NewImage("wooden_buy_booster_btn", true);
        mBuyButton->setX(19);
        mBuyButton->setY(19);
        addChild(mBuyButton);
        mCounterBg = PopupRoutines::NewImage("wooden_booster_counter_bg", true);
        mCounterBg->setX(19);
        mCounterBg->setY(19);
        addChild(mCounterBg);
        mCounter = PopupRoutines::NewText(16, 16, "0", 14, 0xFFFFFF, 0x8E4A07, true);
        mCounter->setX(19 - 8);
        mCounter->setY(19 - 8);
        addChild(mCounter);
    }
    const bool buy = stock <= 0;
    mBuyButton->setVisible(buy);
    mCounterBg->setVisible(!buy);
    mCounter->setVisible(!buy);
    if (!buy) {
        mCounter->setText(std::to_string(static_cast<long long>(stock)));
        return;
    }
    // Only a single touch released over the slot counts, so dragging the finger off before lifting
    // it cancels the tap.
    mTapListener = addEventListener(engine::Event::TOUCH, [this](engine::Event& event) {
        const auto& touches = static_cast<engine::TouchEvent&>(event).touches();
        if (touches.size() == 1 && touches[0]->phase() == engine::TouchPhase::Ended
            && DisplayObjectsRoutines::IsGlobalPointOnDisplayObject(*this, touches[0]->globalX(), touches[0]->globalY()))
            OnTap();
    });
}

bool Booster::ShowsBuyButton() const { return mBuyButton && mBuyButton->visible(); }
bool Booster::ShowsCounter() const { return mCounterBg && mCounterBg->visible(); }

std::string Booster::CounterText() const { return mCounter ? mCounter->text() : ""; }

void Booster::OnTap()
{
    // OnTap is public and can be called without the listener, so an empty or locked slot is turned
    // away here as well.
    if (!mHasProduct)
        return;
    MenuParameters::purchase_item_location = "pre_level";
    // The popup gets a callback that runs ReInit again, which lets a slot change from buy button
    // to counter once the stock has grown.
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->ShowPopup(PopupId::BUY_BOOSTER_POPUP, PopupArgs{{"booster_id", _booster_id}}.SetFunction(
            "booster_callback", [this]() { ReInit(); }));
}

void LevelBoosters::Build()
{
    for (size_t i = 0; i < boosters.size(); ++i) {
        boosters[i] = std::make_shared<Booster>();
        // Spreads the four slots evenly around the row's own origin: -70.5, -23.5, 23.5 and 70.5.
        // The owner therefore places the row by its middle.
        boosters[i]->setX(47.0f * static_cast<float>(i) - 70.5f);
        addChild(boosters[i]);
    }
}

// Fills the slots and puts them back at the start of the drop-in, transparent and 60 above their
// place. They stay there until Animate is called. Missing ids give bare plates and ids after the
// fourth are ignored.
void LevelBoosters::ReInit(const std::vector<std::string>& ids)
{
    for (size_t i = 0; i < boosters.size(); ++i) {
        auto& slot = *boosters[i];
        slot.ReInit(i < ids.size() ? ids[i] : std::string());
        slot.setAlpha(0);
        slot.setY(-60);
        // The wait is counted in advanceTime calls, not in time: the slots hold for 0, 4, 8 and 12
        // calls, which makes them fall one after another.
        slot.idle_time = 4.0 * static_cast<double>(i);
        slot.total_time = 0;
    }
    animate = false;
    if (const auto clock = ZestrelGame::PopupsJuggler()) {
        const auto self = std::dynamic_pointer_cast<engine::Animatable>(shared_from_this());
        // Removing first keeps the row on the clock once, however often ReInit runs; a double
        // entry would double the animation speed. shared_from_this needs the row to be owned by a
        // shared_ptr already.
        clock->remove(self);
        clock->add(self);
    }
}

void LevelBoosters::advanceTime(double dt)
{
    if (!animate)
        return;
    for (const auto& slot : boosters) {
        if (slot->idle_time > 0) {
            slot->idle_time -= 1;
            continue;
        }
        // Time runs at double rate, so a drop lasts half a unit of dt. At total_time 0.1 the slot
        // is at 60 * 1.25 - 60 = 15, just below its place, before it springs back.
        slot->total_time += 2 * dt;
        if (slot->total_time <= 1) {
            slot->setY(static_cast<float>(60 * ElasticOut(slot->total_time) - 60));
            slot->setAlpha(static_cast<float>(CubicOut(slot->total_time)));
        } else {
            // The last step rarely lands exactly on 1, so the final position and opacity are set
            // outright.
            slot->setY(0);
            slot->setAlpha(1);
        }
    }
}

} // namespace LevelPopups

using namespace LevelPopups;

LevelEnterPopup::LevelEnterPopup()
    : LevelPopupBase([this]() { OnClosePressed(); })
{
}

void LevelEnterPopup::Build()
{
    LevelPopupBase::Build();
    const float c = CENTRE;
    goals_tf = PopupRoutines::NewText(130, 22, UtilFunctions::GetTranslatedString("Goals/MainTitle"), 22, 0x7A4213,
        0xF1A84A, true);
    goals_tf->setX(c - 65);
    goals_tf->setY(103 - 11);
    TextFieldRoutines::RegisterTextField(goals_tf, "Goals/MainTitle");
    texts_layer->addChild(goals_tf);
    boosters_tf = PopupRoutines::NewText(130, 22,
        UtilFunctions::GetTranslatedString("LevelEnterPopup/chooseBoosters"), 22, 0x7A4213, 0xF1A84A, true);
    boosters_tf->setX(c - 65);
    // Over the booster row, which stands high enough to leave Play room below it.
    boosters_tf->setY(168 - 11);
    TextFieldRoutines::RegisterTextField(boosters_tf, "LevelEnterPopup/chooseBoosters");
    texts_layer->addChild(boosters_tf);

    play_button = AddPlayButton("LevelEnterPopup/playButton", [this]() { OnPlayPressed(); });
}

// Must run before the popup is shown, since it sets the level that the friends list and Play use.
// Arguments that are absent or carry level 0 leave the popup as it was.
void LevelEnterPopup::ReInitPopup(const PopupArgs& args)
{
    if (args.IsNone() || args.GetInt("level_number") == 0)
        return;
    const auto& model = GameDates::getInstance();
    int level = args.GetInt("level_number");
    level = std::min(level, MenuConstants::LEVELS_PER_LOCATION * MenuParameters::available_locations);
    level = std::max(level, 1);
    // A bonus checkpoint shows the bonus location's own level and stars.
    const std::shared_ptr<User>& owner =
        MenuParameters::current_location_index != 0 ? SubLocationDates::getInstance()->user : model->user;
    if (MenuParameters::current_location_index != 0)
        level = std::min(level, SubLocationDates::LEVELS);
    // The number of score entries is taken as the number of open levels: with 12 entries a request
    // for level 15 becomes 12. Without scores only level 1 is open.
    const int open = owner && owner->HasScores() ? static_cast<int>(owner->scores().size()) : 1;
    level = std::min(level, std::max(open, 1));
    level_number = level;
    title_tf->setText(UtilFunctions::GetTranslatedString("LevelEnterPopup/title", {std::to_string(level)}));
    play_level = false;
    close_pressed = false;
    stars = owner && owner->HasScores() && level <= static_cast<int>(owner->scores().size())
        ? owner->scores()[static_cast<size_t>(level - 1)].earned : 0;
    retry = args.GetBool("retry");

    // The stars are created once. Their tilt and the flip must not be repeated, so they belong to
    // this first pass.
    if (!mStars[0]) {
        for (auto& star : mStars) {
            star = MakeBuilt<Star>();
            addChild(star);
        }
        const float tilt = 22 * std::numbers::pi_v<float> / 180;
        mStars[0]->inner_rotation(-tilt);
        mStars[0]->inner_scale(0.77f);
        mStars[1]->inner_rotation(tilt);
        mStars[1]->inner_scale(0.77f);
        mStars[1]->flip();
    }
    // The array order is also the order of earning: two stars light the left and right ones, and
    // the middle one needs all three.
    for (int k = 0; k < 3; ++k)
        mStars[static_cast<size_t>(k)]->enabled(stars >= (k == 2 ? 3 : k + 1));

    const auto resources = ZestrelGame::ResourcesInstance();
    const auto levels = resources ? resources->LevelsXMLResourcesInstance() : nullptr;
    std::vector<std::string> ids;
    if (levels) {
        const pugi::xml_node file = levels->GetLevelXML(level);
        std::stringstream list(file.child("Boosters").attribute("ids").as_string());
        // Empty pieces are skipped, so "a,,b" gives two ids. A missing node or attribute reads as
        // an empty string and gives none.
        for (std::string id; std::getline(list, id, ',');)
            if (!id.empty())
                ids.push_back(id);
    }
    if (!level_boosters) {
        level_boosters = MakeBuilt<LevelBoosters>();
        addChild(level_boosters);
    }
    level_boosters->setX(BkWidth() / 2);
    level_boosters->setY(196);
    level_boosters->ReInit(ids);
    // ReInit has just stopped the drop-in. If the popup is already on screen it is started here;
    // otherwise OnShowed does it.
    if (IsVisible())
        level_boosters->Animate();

    if (!goals) {
        goals = MakeBuilt<EnterLevelGoals>();
        addChild(goals);
    }
    // Without the levels resources the goals row stays as it was.
    const pugi::xml_node goalsFile = !levels ? pugi::xml_node()
        : MenuParameters::current_location_index == 0 ? levels->GetLevelXML(level) : levels->GetBonusLevelXML(level);
    if (goalsFile) {
        auto data = std::make_shared<GoalsData>();
        data->InitFromXML(goalsFile);
        goals->ReInit(*data);
        // The row has taken only textures from the data, so this temporary object can be deleted
        // at once.
        data->Delete();
    }
    goals->setX(CENTRE - goals->width() / 2);
    goals->setY(110);

    for (const auto& star : mStars)
        star->Reset();
    AlignToStageCenter();
}

void LevelEnterPopup::PlaceStars()
{
    // The coordinates can be normalized before the first ReInitPopup, when no stars exist yet.
    if (!mStars[0])
        return;
    const float c = CENTRE;
    mStars[2]->setX(c);
    mStars[2]->setY(65);
    mStars[0]->setX(c - mStars[0]->width());
    mStars[0]->setY(70);
    mStars[1]->setX(c + mStars[1]->width());
    mStars[1]->setY(70);
    for (const auto& star : mStars)
        CoordinatesNormalization::NormalizeCoords(star);
}

void LevelEnterPopup::OnNormalizeCoords()
{
    LevelPopupBase::OnNormalizeCoords();
    PlaceStars();
}

void LevelEnterPopup::OnShowing()
{
    if (const auto clock = ZestrelGame::PopupsJuggler())
        clock->add(std::dynamic_pointer_cast<engine::Animatable>(shared_from_this()));
    LevelPopupBase::OnShowing();
}

void LevelEnterPopup::OnShowed()
{
    // Cancels the shake call left from an earlier show. Each ShakeCycle schedules the next, so
    // without this two chains would run side by side.
    if (delay_call)
        delay_call->cancel();
    if (const auto clock = ZestrelGame::PopupsJuggler())
        delay_call = clock->delayCall([this]() { ShakeCycle(); }, 1.2);
    if (level_boosters)
        level_boosters->Animate();
    LevelPopupBase::OnShowed();
}

// Resets all three stars, gives each earned one a random wait so that they do not shake in step,
// and schedules itself again after a random pause. delay_call holds the newest call, which is the
// one OnShowed cancels.
void LevelEnterPopup::ShakeCycle()
{
    for (int k = 0; k < 3; ++k) {
        const auto& star = mStars[static_cast<size_t>(k)];
        star->Reset();
        if (stars >= (k == 2 ? 3 : k + 1)) {
            star->ShakingIdle = RandomSource::Cosmetic() * 25;
            star->AnimateShaking = true;
        }
    }
    if (const auto clock = ZestrelGame::PopupsJuggler())
        delay_call = clock->delayCall([this]() { ShakeCycle(); }, 5 + RandomSource::Cosmetic() * 5);
}

void LevelEnterPopup::advanceTime(double dt)
{
    for (const auto& star : mStars) {
        if (!star || !star->AnimateShaking)
            continue;
        if (star->ShakingIdle > 0) {
            // As with the booster slots, the wait counts calls rather than time: a value of 10
            // skips ten calls before the shaking starts.
            star->ShakingIdle -= 1;
            continue;
        }
        star->StepShake(dt);
    }
}

void LevelEnterPopup::OnHided()
{
    LevelPopupBase::OnHided();
    if (const auto clock = ZestrelGame::PopupsJuggler())
        clock->remove(dynamic_cast<engine::Animatable*>(this));
    if (play_level) {
        // Cleared before the level is entered, so a later hide does not enter it again. Play takes
        // precedence over a close press.
        play_level = false;
        if (const auto flow = ZestrelGame::GameFlowInstance())
            flow->EnterLevel(level_number, retry);
    } else if (close_pressed && !ZestrelGame::IsMenuActive()) {
        close_pressed = false;
        if (const auto handler = GamePlay::LevelExitHandlerInstance())
            handler->LeaveToMenu();
    }
}

void LevelEnterPopup::OnPlayPressed()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::LEVEL_ENTER_POPUP);
    play_level = true;
}

void LevelEnterPopup::OnClosePressed()
{
    // Set before hiding is asked for, because OnHided decides by this flag.
    close_pressed = true;
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::LEVEL_ENTER_POPUP);
}
