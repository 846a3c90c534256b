#pragma once

// The desktop window's stand-in for the hosting page's store: it answers the page function
// that starts a gold purchase as the page does, buying from the store sandbox and handing the
// outcome, with the store's signed receipt, to the game's purchase callback.
class DesktopPageStore {
public:
    DesktopPageStore() = delete;
    static constexpr const char* PAGE_FUNCTION = "ZGame.interactions.purchaseFBItem";
    // Does nothing unless the hosting page is the desktop stand-in.
    static void Install();
};
