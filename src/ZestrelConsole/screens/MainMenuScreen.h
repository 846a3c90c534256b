#pragma once

#include "ZestrelConsole/screens/ConsoleScreenBase.h"

#include <array>

class ConsoleList;

// The console's main menu: one list, a row per screen.
class MainMenuScreen : public ConsoleScreenBase {
public:
    static constexpr const char* SHOW_OPEN_GRAPH = "showOpenGraph";
    static constexpr const char* SHOW_KONTAGENT = "showKontagent";
    static constexpr const char* SHOW_CHARBOOST = "showChartboost";
    static constexpr const char* SHOW_CONSOLE = "showConsole";
    struct Row {
        const char* label;
        const char* event;
    };
    static constexpr std::array<Row, 4> ROWS = {{{"Graph Api", SHOW_OPEN_GRAPH}, {"Kontagent", SHOW_KONTAGENT},
        {"Charboost", SHOW_CHARBOOST}, {"Console Log", SHOW_CONSOLE}}};

    static std::shared_ptr<MainMenuScreen> Create(std::weak_ptr<Console> host);
    MainMenuScreen() = default;

    const std::shared_ptr<ConsoleList>& List() const { return mList; }

private:
    void Build(std::weak_ptr<Console> host);

    std::shared_ptr<ConsoleList> mList;
};
