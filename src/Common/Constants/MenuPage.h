#pragma once

// The pages of the menu: the value of CurrentMenuPage.
struct MenuPage {
    MenuPage() = delete;
    static constexpr int UNKNOWN = 0;
    static constexpr int MAIN = 1;
    static constexpr int MAP = 2;
};
