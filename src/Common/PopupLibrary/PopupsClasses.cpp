/*
 * Connects popup ids to the classes that implement them, so that PopupsManager can create a popup
 * knowing only its number. Each entry stores a factory and constructs nothing; the manager calls
 * the factory when GetPopupInstance first needs that id. The table belongs to the manager's code
 * and is shared by its instances, so this has to run before the first popup is shown, queued or
 * pre-warmed.
 */
#include "Common/PopupLibrary/PopupsClasses.h"

#include "Common/PopupLibrary/LevelPopups/GoalsMessageNotification.h"
#include "Common/PopupLibrary/LevelPopups/LevelEnterPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelFailedPopup.h"
#include "Common/PopupLibrary/LevelPopups/LevelTakenPopup.h"
#include "Common/PopupLibrary/LevelPopups/OutOfMovesNotification.h"
#include "Common/PopupLibrary/Notices/FacebookStatus.h"
#include "Common/PopupLibrary/Notices/LevelEndNotificationPopup.h"
#include "Common/PopupLibrary/Notices/NoConnection.h"
#include "Common/PopupLibrary/Notices/PurchaseFailed.h"
#include "Common/PopupLibrary/Notices/PictureNotice.h"
#include "Common/PopupLibrary/Notices/QuitGameConfirmationPopup.h"
#include "Common/PopupLibrary/Notices/QuitLevelConfirmationPopup.h"
#include "Common/PopupLibrary/Notices/ReshuffleImpossiblePopup.h"
#include "Common/PopupLibrary/PopupsManager.h"
#include "Common/PopupLibrary/Social/FriendBeatenPopup.h"
#include "Common/PopupLibrary/Social/FriendPassedPopup.h"
#include "Common/PopupLibrary/Social/InboxPopup.h"
#include "Common/PopupLibrary/Social/InvitePopup.h"
#include "Common/PopupLibrary/Shop/BuyBoosterPopup.h"
#include "Common/PopupLibrary/Shop/BuyCurrencyPopup.h"
#include "Common/PopupLibrary/Shop/BuyLifePopup.h"
#include "Common/PopupLibrary/System/DebugLog.h"
#include "Common/PopupLibrary/System/RankingPopup.h"
#include "Common/PopupLibrary/System/Settings.h"

namespace {

// Ties one id to one class through a lambda without captures, which can therefore be kept and
// called at any later time.
template <class T>
void Register(int id)
{
    // The first registration of an id wins, which makes a second run of the whole list harmless
    // and leaves a factory registered earlier in place. HasPopupClass is also false for an id out
    // of range, but RegisterPopupClass then ignores the call.
    if (!PopupsManager::HasPopupClass(id))
        PopupsManager::RegisterPopupClass(id, []() { return MakeBuilt<T>(); });
}

} // namespace

// A new popup needs both an id within FIRST_POPUP to LAST_POPUP and a line here. With the line
// left out, ShowPopup and AddToQueue return without any message and FullInitPopups drops the id
// from its list.
void RegisterGamePopupClasses()
{
    Register<LevelEnterPopup>(PopupId::LEVEL_ENTER_POPUP);
    Register<QuitLevelConfirmationPopup>(PopupId::QUIT_LEVEL_CONFIRMATION_POPUP);
    Register<LevelEndNotificationPopup>(PopupId::LEVEL_END_NOTIFICATION_POPUP);
    Register<LevelFailedPopup>(PopupId::LEVEL_FAILED_POPUP);
    Register<LevelTakenPopup>(PopupId::LEVEL_TAKEN_POPUP);
    Register<GoalsMessageNotification>(PopupId::GOALS_MESSAGE_NOTIFICATION);
    Register<ReshuffleImpossiblePopup>(PopupId::RESHUFFLE_IMPOSSIBLE_POPUP);
    Register<FriendBeatenPopup>(PopupId::FRIEND_BEATEN_POPUP);
    Register<FriendPassedPopup>(PopupId::FRIEND_PASSED_POPUP);
    Register<InboxPopup>(PopupId::INBOX_POPUP);
    Register<OutOfMovesNotification>(PopupId::OUT_OF_MOVES_POPUP);
    Register<BuyLifePopup>(PopupId::BUY_LIFE_POPUP);
    Register<BuyCurrencyPopup>(PopupId::BUY_CURRENCY_POPUP);
    Register<BuyBoosterPopup>(PopupId::BUY_BOOSTER_POPUP);
    Register<PurchaseFailed>(PopupId::PURCHASE_FAILED_POPUP);
    Register<NoConnection>(PopupId::NO_CONNECTION_POPUP);
    Register<Settings>(PopupId::SETTINGS_POPUP);
    Register<QuitGameConfirmationPopup>(PopupId::QUIT_GAME_CONFIRMATION_POPUP);
    Register<BlockingPopup>(PopupId::BLOCKING_POPUP);
    Register<RefreshPopup>(PopupId::REFRESH_POPUP);
    Register<ForceUpdatePopup>(PopupId::FORCE_UPDATE_POPUP);
    Register<RankingPopup>(PopupId::RANKING_POPUP);
    Register<GoldBonus>(PopupId::GOLD_BONUS_POPUP);
    Register<DebugLog>(PopupId::DEBUG_LOG_POPUP);
    Register<FacebookStatus>(PopupId::FACEBOOK_STATUS_POPUP);
    Register<InvitePopup>(PopupId::INVITE_POPUP);
}
