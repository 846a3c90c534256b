/*
 * Builds the out-of-moves notice, fills it from the current level's goals and turns the player's
 * choice into one callback. Build makes the fixed widgets once; ReInitPopup then stores the
 * callbacks, clears the last choice and refreshes the price and goals for a showing. The button
 * handlers don't call back themselves: they ask the popup manager to hide the notice and raise a
 * flag, and OnHided reads the flags. Buying takes a longer path, since its flag is raised only
 * when the purchase reports success. Game state is reached through global instances, several of
 * which are checked for null.
 */
#include "Common/PopupLibrary/LevelPopups/OutOfMovesNotification.h"

#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/GameOptions/VisibleStage.h"
#include "Common/Goals/CollectGingersGoal.h"
#include "Common/Goals/CollectPatternsGoal.h"
#include "Common/Goals/CollectResourcesGoal.h"
#include "Common/Goals/GainScoreGoal.h"
#include "Common/Goals/GoalsData.h"
#include "Common/Goals/ItemsCollectGoal.h"
#include "Common/LevelData/LevelData.h"
#include "Common/PopupLibrary/LevelPopups/OutOfMovesGoal.h"
#include "Common/PopupLibrary/PopupId.h"
#include "Common/PopupLibrary/PopupRoutines.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupsBase/PopupSkin.h"
#include "Common/PopupsBase/Scale9Image.h"
#include "Common/PopupsBase/SimpleButton.h"
#include "Common/PopupsBase/TiledButton3.h"
#include "Common/PopupsBase/TiledButton3IconParams.h"
#include "Common/PopupsBase/TiledButton3TextParams.h"
#include "Common/Resources/PopupAssetsResources.h"
#include "Common/Resources/PopupsResources.h"
#include "Common/Utils/TextFieldRoutines.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/GamePlay.h"
#include "GamePlay/HUD/HUD.h"
#include "IUIUpdater.h"
#include "Model/GameDates.h"
#include "Server/kontagent/AbstractKontagent.h"
#include "ZestrelGame.h"
#include "billing/PurchaseManager.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/text/TextField.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Row n - 1 holds the x positions for n goals, in the goals container's units. Each row is
// balanced around 112: two goals stand at 68 and 156, four at 37, 87, 137 and 187. A new row is
// needed before more than four can be placed.
const std::vector<std::vector<float>>& GoalsPositions()
{
    static const std::vector<std::vector<float>> positions = {{112}, {68, 156}, {53, 112, 171}, {37, 87, 137, 187}};
    return positions;
}

std::string Fraction(int done, int of) { return std::to_string(done) + "/" + std::to_string(of); }

// The skin cuts the texture at one third and two thirds both ways, so the middle stretches while
// the corners keep their shape. That lets the same helper serve a 240 by 99 panel and a 95 by 33
// strip.
std::shared_ptr<Scale9Image> Plate(const std::string& texture, float width, float height)
{
    auto plate = std::make_shared<Scale9Image>(
        std::make_shared<PopupSkin>(1.0 / 3, 2.0 / 3, 1.0 / 3, 2.0 / 3, PopupRoutines::Texture(texture)));
    plate->setWidth(width);
    plate->setHeight(height);
    return plate;
}

} // namespace

OutOfMovesNotification::OutOfMovesNotification() : CommonNotificationBase(220) {}

// Assembles the figure from three textures at fixed offsets from a common origin, so the caller
// can scale and move it as one object.
std::shared_ptr<engine::DisplayObjectContainer> OutOfMovesNotification::GetRabbit()
{
    auto rabbit = std::make_shared<engine::DisplayObjectContainer>();
    const auto assets = ZestrelGame::PopupAssetsResourcesInstance();
    const struct {
        const char* name;
        float x, y;
    } parts[] = {{"popup_rabbit_body", 0, 88}, {"popup_rabbit_head_sad", 22, 0}, {"popup_rabbit_hands_shawl", 27, 109}};
    for (const auto& part : parts) {
        // Missing assets and a missing texture take the same route: both give null here and end in
        // the fatal error, which names the part.
        const auto texture = assets ? assets->GetTexture(part.name) : nullptr;
        if (!texture)
            UtilFunctions::FatalError(std::string("texture not exist: ") + part.name);
        auto image = std::make_shared<engine::Image>(texture);
        image->setX(part.x);
        image->setY(part.y);
        rabbit->addChild(image);
    }
    return rabbit;
}

// The base is built first and alignment comes last, because AlignToStageCenter uses the title and
// goals container made here. Everything inside the goals container is placed in its own units and
// moves with it.
void OutOfMovesNotification::Build()
{
    CommonNotificationBase::Build();
    mTitlePlate = PopupRoutines::NewImage("wooden_out_of_moves_title_bg");
    mTitlePlate->setY(-27);
    addChild(mTitlePlate);
    mTitle = PopupRoutines::NewText(130, 20, UtilFunctions::GetTranslatedString("OutOfMovesPopup/title"), 20, 0xFFFFFF,
        0x8E4A07);
    // The pivot is half of the 130 by 20 field, so setting x to the middle of the stage centres
    // the title. The 10 added to y makes up for the vertical pivot.
    mTitle->setPivotX(65);
    mTitle->setPivotY(10);
    mTitle->setY(-8 + 10);
    TextFieldRoutines::RegisterTextField(mTitle, "OutOfMovesPopup/title");
    addChild(mTitle);

    mGoalsContainer = std::make_shared<engine::DisplayObjectContainer>();
    mGoalsContainer->setY(19);
    addChild(mGoalsContainer);
    // Tall enough for the goals and, under them, the score goal's line.
    mGoalsPanel = Plate("wooden_out_of_moves_goals_bg", 240, 99);
    mGoalsContainer->addChild(mGoalsPanel);
    // The figure stands over the panel's left edge, small enough to stay on a narrow screen.
    auto rabbit = GetRabbit();
    rabbit->setScaleX(0.62f);
    rabbit->setScaleY(0.62f);
    rabbit->setX(-34);
    rabbit->setY(-24);
    mGoalsContainer->addChild(rabbit);
    // Centred on the score line, left of its text.
    mScoreMark = PopupRoutines::NewImage("wooden_task_failed");
    mScoreMark->setX(14);
    mScoreMark->setY(SCORE_LINE_Y - mScoreMark->height() / 2);
    mGoalsContainer->addChild(mScoreMark);
    mCloseButton = SimpleButton::Create(PopupRoutines::Texture("wooden_close_button_0"),
        PopupRoutines::Texture("wooden_close_button_1"), PopupRoutines::Texture("wooden_close_button_2"));
    mCloseButton->setPivotX(mCloseButton->width() / 2);
    mCloseButton->setPivotY(mCloseButton->height() / 2);
    mCloseButton->setX(258);
    mCloseButton->setY(10);
    // The listener holds a plain this: the notice owns the button, and a shared pointer in the
    // listener would make a cycle that keeps both alive. The button must therefore not fire after
    // the notice is gone.
    mCloseButton->addEventListener(engine::Event::TRIGGERED, [this](engine::Event&) { OnCloseButtonClicked(); });
    mGoalsContainer->addChild(mCloseButton);
    // The blank is a placeholder until PutGoals writes the target score. At y 79 and 18 high, the
    // field has its middle on the score line at 88.
    mScoreText = PopupRoutines::NewText(210, 18, " ", 18, 0x774113, 0xEEA74B, false, engine::HAlign::Left);
    mScoreText->setX(32);
    mScoreText->setY(SCORE_LINE_Y - 9);
    mGoalsContainer->addChild(mScoreText);
    auto orWord = PopupRoutines::NewText(50, 30, "or", 30, 0xFFFFFF, 0x8E4B05, false, engine::HAlign::Right);
    orWord->setX(37);
    orWord->setY(130 - 15);
    mGoalsContainer->addChild(orWord);

    auto buyPlate = Plate("wooden_under_button", 175, 33);
    // The plate is placed by its corner and the button by its centre, so half the plate's size is
    // taken off: 180 - 87.5 gives 92.5 and 165 - 16.5 gives 148.5. Move the button and these two
    // must follow.
    buyPlate->setX(180 - 175 / 2.0f);
    buyPlate->setY(165 - 33 / 2.0f);
    mGoalsContainer->addChild(buyPlate);
    const auto green = PopupRoutines::Texture("wooden_common_green");
    auto label = PopupRoutines::NewButtonLabel("OutOfMovesPopup/BuyButtonText", 131, 20, 20, 0x128907);
    // The label shifts left to leave the right end for the coin icon, whose position below works
    // out at 154.5 and 15.5.
    label->OffsetX(-16.5);
    auto icon = std::make_shared<TiledButton3IconParams>(PopupRoutines::Texture("wooden_gold_icon"), 39, 39,
        170 - 39 / 2.0 + 4, 39 / 2.0 - 4);
    mBuyButton = TiledButton3::Create(green, green, green, label, nullptr, icon, nullptr, false);
    // The width is set before the pivot is computed from it; the other way round, the pivot would
    // be taken from the earlier width and the button would sit off its plate.
    mBuyButton->setWidth(170);
    mBuyButton->setPivotX(mBuyButton->width() / 2);
    mBuyButton->setPivotY(mBuyButton->height() / 2);
    mBuyButton->setX(180);
    mBuyButton->setY(165);
    mBuyButton->CallBackOnTriggered([this](const std::optional<std::string>&) { OnBuyButtonClicked(); });
    mGoalsContainer->addChild(mBuyButton);

    auto retryPlate = Plate("wooden_under_button", 95, 33);
    // Same corner-to-centre sum as for the buy plate: the strip starts at 91.5 and 108.5 so that
    // it is centred on the button at 139 and 125.
    retryPlate->setX(139 - 95 / 2.0f);
    retryPlate->setY(125 - 33 / 2.0f);
    mGoalsContainer->addChild(retryPlate);
    const auto gray = PopupRoutines::Texture("wooden_common_gray_btn");
    mRetryButton = TiledButton3::Create(gray, gray, gray, PopupRoutines::NewButtonLabel("OutOfMovesPopup/Retry", 95, 20, 20,
        0x415B65), nullptr, nullptr, nullptr, false);
    mRetryButton->setWidth(90);
    mRetryButton->setPivotX(mRetryButton->width() / 2);
    mRetryButton->setPivotY(mRetryButton->height() / 2);
    mRetryButton->setX(139);
    mRetryButton->setY(125);
    mRetryButton->CallBackOnTriggered([this](const std::optional<std::string>&) { OnRetryButtonClicked(); });
    TextFieldRoutines::RegisterButton(mRetryButton, "OutOfMovesPopup/Retry");
    mGoalsContainer->addChild(mRetryButton);
    // This needs the buy button to exist, so it can't move above the button's creation.
    SetBuyPrice();
    AlignToStageCenter();
}

// The price is read again at every showing: a catalogue loaded after the notice was made
// must not leave an old price on the button. Without the product there is nothing to buy.
void OutOfMovesNotification::SetBuyPrice()
{
    const Consumable* product = GameDates::getInstance()->getConsumable(PRODUCT_ID);
    // The flag, the dash in place of a price, the touch state and the half transparency all follow
    // from this one lookup, so they can't disagree.
    mBuyEnabled = product != nullptr;
    const std::string price = product ? product->price : "-";
    mBuyButton->SetText(UtilFunctions::GetTranslatedString("OutOfMovesPopup/BuyButtonText", {price}));
    TextFieldRoutines::RegisterButton(mBuyButton, "OutOfMovesPopup/BuyButtonText", {price});
    mBuyButton->setTouchable(mBuyEnabled);
    mBuyButton->setAlpha(mBuyEnabled ? 1.0f : 0.5f);
}

// Places only what depends on the stage width. The goals panel is 240 wide, so its container
// starts 120 left of the middle: on a stage 320 wide it runs from 40 to 280.
void OutOfMovesNotification::AlignToStageCenter(float dx, float dy)
{
    CommonNotificationBase::AlignToStageCenter(dx, dy);
    const float width = static_cast<float>(VisibleStage::Width());
    mTitlePlate->setX(width / 2 - mTitlePlate->width() / 2);
    mTitle->setX(width / 2);
    mGoalsContainer->setX(width / 2 - 120);
}

// Prepares an already built notice for another showing; it must follow Build, since the price and
// the goals are written into existing widgets.
void OutOfMovesNotification::ReInitPopup(const PopupArgs& args)
{
    mIfBoughtMovesCallBack = args.GetFunction("ifBoughtMoves");
    mIfClosePressedCallBack = args.GetFunction("ifClosePressed");
    mIfRetryPressedCallBack = args.GetFunction("ifRetryPressed");
    // A flag left from the last showing would be taken for this showing's choice. An old close
    // flag would even win over a new purchase, as OnHided tests it first.
    mCloseButtonWasClicked = mBuyButtonWasClicked = mRetryButtonWasClicked = false;
    SetBuyPrice();
    PutGoals();
}

// Replaces the goal icons with new ones for the current level. Without a level or goal data the
// old icons are still removed and none are added.
void OutOfMovesNotification::PutGoals()
{
    // Each goal leaves the display tree before the vector drops it; clearing the vector alone
    // would leave the old icons on the panel.
    for (const auto& goal : goals)
        goal->Delete();
    goals.clear();
    const auto level = ZestrelGame::CurrentLevelDataInstance();
    const auto data = level ? level->GoalsDataInstance() : nullptr;
    if (!data)
        return;
    if (const auto score = data->GetGainScoreGoal()) {
        mScoreText->setText(UtilFunctions::GetTranslatedString("Goals/GainScoreGoalTitle", {std::to_string(score->ToCollect())}));
        // Reaching the target exactly counts as success: 500 of 500 shows the completed mark, 499
        // the failed one.
        mScoreReached = score->Collected() >= score->ToCollect();
        mScoreMark->setTexture(PopupRoutines::Texture(mScoreReached ? "wooden_task_completed" : "wooden_task_failed"));
    }
    const auto popups = ZestrelGame::PopupsResourcesInstance();
    // Makes one goal widget at x. Build comes first because Done changes a mark that Build
    // creates. With 7 of 10 the caption is "7/10" and the failed mark stays; at 10 of 10 Done
    // swaps it.
    const auto add = [this, &popups](const std::string& texture, int done, int of, float x) {
        auto goal = std::make_shared<OutOfMovesGoal>(popups ? popups->GetTexture(texture) : nullptr);
        goal->Build();
        goal->setX(x);
        goal->setY(30);
        goal->SetText(Fraction(done, of));
        if (done >= of)
            goal->Done();
        mGoalsContainer->addChild(goal);
        goals.push_back(goal);
    };
    // The score goal has its own line, but the icon row shows one kind of goal: resources first,
    // then patterns, then gingers.
    if (const auto resources = data->GetCollectResourceGoals()) {
        // Room for four: a fifth goal would stand off the panel.
        const int count = std::min(resources->GoalsCount(), 4);
        // With a count of zero the loop body never runs, so the row index count - 1 is not
        // evaluated. With three goals, row 2 gives x positions 53, 112 and 171.
        for (int i = 0; i < count; ++i) {
            const auto goal = resources->GetItemCollectGoalRef(i);
            add(PopupsResources::ItemTextureNameForPopups(goal->Type()), goal->Collected(), goal->ToCollect(),
                GoalsPositions()[static_cast<std::size_t>(count - 1)][static_cast<std::size_t>(i)]);
        }
    } else if (const auto patterns = data->GetCollectPatternsGoals()) {
        // A single counter takes the middle position, the same 112 as the one-goal row.
        add("pattern_goal", patterns->CollectedPatterns(), patterns->PatternsCount(), 112);
    } else if (const auto gingers = data->GetCollectGingersGoals()) {
        add("ginger_goal", gingers->Collected(), gingers->ToCollect(), 112);
    }
}

// Asks for the hide and records the choice. The flag is raised after the request, so OnHided has
// to run after this handler returns to see it.
void OutOfMovesNotification::OnCloseButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::OUT_OF_MOVES_POPUP);
    mCloseButtonWasClicked = true;
}

void OutOfMovesNotification::OnRetryButtonClicked()
{
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::OUT_OF_MOVES_POPUP);
    mRetryButtonWasClicked = true;
}

void OutOfMovesNotification::OnBuyButtonClicked()
{
    const Consumable* product = GameDates::getInstance()->getConsumable(PRODUCT_ID);
    // The catalogue may have changed since the button was last refreshed, so the product is
    // checked again before a purchase starts.
    if (!product)
        return;
    MenuParameters::purchase_item_location = "in_level";
    // The purchase may finish later, so its callback holds a weak pointer and doesn't keep the
    // notice alive. shared_from_this requires the notice to be owned by a shared_ptr.
    const std::weak_ptr<OutOfMovesNotification> weak =
        std::static_pointer_cast<OutOfMovesNotification>(shared_from_this());
    // The price is stored as text, and strtod reads its leading number: "12.5" becomes 12.5, while
    // text with no number at the start becomes 0.
    PurchaseManager::getInstance().purchaseItem(product->prod_id, std::strtod(product->price.c_str(), nullptr),
        product->currency, [weak] {
            if (const auto self = weak.lock())
                self->purchaseSucceed();
        });
}

// Applies a finished purchase in order: balance, moves, display, then hiding. The product is
// looked up again so that no raw pointer has to stay valid while the purchase runs.
void OutOfMovesNotification::purchaseSucceed()
{
    auto& model = *GameDates::getInstance();
    const Consumable* product = model.getConsumable(PRODUCT_ID);
    if (model.user && product) {
        // The balance the product names pays, never below nothing.
        const double price = std::strtod(product->price.c_str(), nullptr);
        // A reference, so the subtraction below changes the user's record directly. Any currency
        // name other than "coins" selects the currency balance. With 30 held and a price of 12, 18
        // remain.
        double& balance = product->currency == "coins" ? model.user->coins : model.user->currency;
        balance = std::max(0.0, balance - price);
        // Comes after the new balance is in the model, and before the two displays are refreshed.
        model.setUserData();
        if (const auto ui = ZestrelGame::UIUpdater()) {
            ui->UpdateCash();
            ui->UpdateCoins();
        }
    }
    // The bought moves are added to those left, not put in their place: 0 becomes 5. The HUD is
    // refreshed afterwards so that it can show the new count.
    if (const auto parameters = ZestrelGame::GamePlayParametersInstance())
        parameters->MovesLeft(parameters->MovesLeft() + BOUGHT_MOVES);
    if (const auto hud = GamePlay::GamePlay::HUDInstance())
        hud->UpdateHUD();
    if (const auto popups = ZestrelGame::PopupsManagerInstance())
        popups->HidePopup(PopupId::OUT_OF_MOVES_POPUP);
    mBuyButtonWasClicked = true;
}

// Turns the recorded flag into a callback and an analytics event. If more than one flag is set,
// close wins over buy and buy over retry.
void OutOfMovesNotification::OnHided()
{
    std::string choice;
    std::function<void()> callback;
    if (mCloseButtonWasClicked) {
        callback = mIfClosePressedCallBack;
        choice = "Not";
    } else if (mBuyButtonWasClicked) {
        callback = mIfBoughtMovesCallBack;
        choice = "Play";
    } else if (mRetryButtonWasClicked) {
        callback = mIfRetryPressedCallBack;
        choice = "Retry";
    }
    // The chosen callback is kept in a local and the members are emptied before it runs. A
    // callback that sets the notice up again would otherwise have its new callbacks wiped, and
    // captured objects would be held longer than needed.
    mIfBoughtMovesCallBack = mIfClosePressedCallBack = mIfRetryPressedCallBack = nullptr;
    if (callback)
        callback();
    // Hidden without a button, the notice makes no callback and reports nothing. A choice whose
    // callback is null is still reported.
    if (choice.empty())
        return;
    const auto& model = *GameDates::getInstance();
    const auto parameters = ZestrelGame::GamePlayParametersInstance();
    // From the callback on, only locals and global instances are used, no members. The user's
    // level is sent plus one, so a stored 4 goes out as "5"; without a user "1" is sent.
    if (const auto analytics = ZestrelGame::KontagentInstance())
        analytics->customEvent("NoMoreMoves", choice, "", parameters ? std::to_string(parameters->CurrentLevelNum()) : "0",
            model.user ? std::to_string(static_cast<long long>(model.user->level + 1)) : "1", "",
            {{"isPayer", model.user ? model.user->is_payer : 0}});
}
