/*
 * Turns boards drawn as text into level XML, has the level model parse it, and links the board,
 * shape recognitor, hint tester and filler on top of that model. A picture passes through
 * PictureLevel, StartGrid and IdOf into LevelXml and ReadLevel, and Field builds the rest; Picture
 * and CharOf lead back from board to text. The way in uses level-file ids and the way out native
 * item types, two different numberings joined by the table in ItemsTypeConvertor. That table is
 * shared by the whole process, and the fixtures load it before they build a board.
 */
#pragma once

// Small builders for the rules tests: the shipped item table, level files written as
// strings, and boards drawn as pictures of one character per cell.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "Common/Items/Item.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/LevelData.h"
#include "Common/Utils/UtilFunctions.h"
#include "GamePlay/LevelField/Hints/HintTester/HintTester.h"
#include "GamePlay/LevelField/LevelData.h"
#include "GamePlay/LevelField/Matching/ShapeRecogniting/ShapeRecognitor.h"
#include "GamePlay/LevelField/Reshuffle/LevelFilling.h"

namespace LevelTestSupport {

// The path comes from a compile-time macro, so the working directory of the test run does not
// matter. If the file fails to load, the assertion leaves this function before the table is read,
// but the calling test continues.
inline void LoadShippedItemsTable()
{
    pugi::xml_document table;
    ASSERT_TRUE(table.load_file(ZESTREL_SOURCE_DIR "/assets/data/ItemsType.xml"));
    ItemsTypeConvertor::ReadXMLItemsType(table);
}

// Picture characters and the level-file ids of the shipped table they stand for.
inline int IdOf(char c)
{
    // These are ids of the level file, not values of Item. The two overlap with different
    // meanings: id 13 is 'g' here, while native type 13 is drawn as 'r' by CharOf.
    switch (c) {
    case 'R': return 1;
    case 'W': return 2;
    case 'G': return 3;
    case 'B': return 4;
    case 'O': return 5;
    case 'V': return 6;
    case 'r': return 11;
    case 'w': return 12;
    case 'g': return 13;
    case 'b': return 14;
    case 'o': return 15;
    case 'v': return 16;
    case '*': return 17;
    case '_': return 20;
    case '.': return 21;
    case '#': return 24;
    case 'T': return 25;
    case 'H': return 30;
    case 'E': return 31;
    case 'Y': return 32;
    case '?': return 40;
    case '1': return 50;
    case '2': return 51;
    case '3': return 52;
    case 'F': return 60;
    case 'x': return 0;
    // An unknown character marks the test as failed but does not stop it; the cell carries on with
    // the same id as 'x'.
    default: ADD_FAILURE() << "unknown picture character " << c; return 0;
    }
}

// Takes a native type, not a file id. It is no full inverse of IdOf: '*' and '?' can be written
// but are not produced, while '+' and '@' come out but are unknown to IdOf.
inline char CharOf(int type)
{
    static const std::string berries = "RWGBOV";
    static const std::string iced = "rwgbov";
    // The letters must stand in the order of the native berry types, since the distance from
    // FIRST_BERRY is the index: type 2 is one past the first and gives 'W'.
    if (Item::IsBerryWithoutIce(type)) return berries[static_cast<size_t>(type - Item::FIRST_BERRY)];
    if (Item::IsBerryWithIce(type)) return iced[static_cast<size_t>(type - Item::FIRST_BERRY_ICE)];
    switch (type) {
    case Item::INVALID_ITEM: return 'x';
    case Item::LEVEL_GAP: return '_';
    case Item::EMPTY_ITEM: return '.';
    case Item::FALL_DOWN_PRIORITY_RETAINER: return '+';
    case Item::WALL: return '#';
    case Item::THORN: return 'T';
    case Item::HONEYCOMB: return 'H';
    case Item::BEEHIVE: return 'E';
    case Item::HONEY: return 'Y';
    case Item::FLOWER: return 'F';
    case Item::FIRST_HAMSTER: return '1';
    case Item::FIRST_HAMSTER + 1: return '2';
    case Item::FIRST_HAMSTER + 2: return '3';
    default: return '@';
    }
}

// '.' cells become a checker of white and blue, which never lines up nor joins other colours.
inline std::vector<std::string> Checker(std::vector<std::string> rows)
{
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            // The parity of x + y picks the colour, so direct neighbours differ: a first row
            // "..R." becomes "WBRB". Other characters keep their place and do not shift the
            // pattern.
            if (rows[y][x] == '.') rows[y][x] = (x + y) % 2 == 0 ? 'W' : 'B';
        }
    }
    return rows;
}

// Writes ids row by row with a comma after each one, the last included: the row "RW" becomes
// "1,2," and a line break.
inline std::string StartGrid(const std::vector<std::string>& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (char c : row) text += std::to_string(IdOf(c)) + ",";
        text += "\n";
    }
    return text;
}

// A complete level file around the given extra elements; the goal is a gingers goal
// unless the extras bring their own.
inline std::string LevelXml(int width, int height, const std::string& extra, bool withGoal = true)
{
    // Width and height are written as given and not compared with the grid in extra, so the caller
    // has to keep them in step.
    std::string xml = "<Level><width>" + std::to_string(width) + "</width><height>" + std::to_string(height) +
                      "</height><moves>20</moves><oneStarScore>100</oneStarScore>";
    if (withGoal) xml += "<Goal><CollectGingers><count value=\"1\"/></CollectGingers></Goal>";
    return xml + extra + "</Level>";
}

// The arguments follow the letter order R, W, G, B, O, V, then honeycomb and beehive. The result
// has no enclosing element because it goes directly under Level as part of extra.
inline std::string Weights(int red, int white, int green, int blue, int orange, int violet, int honeycomb = 0, int beehive = 0)
{
    return "<redBerry_Probability>" + std::to_string(red) + "</redBerry_Probability><whiteBerry_Probability>" + std::to_string(white) +
           "</whiteBerry_Probability><greenBerry_Probability>" + std::to_string(green) + "</greenBerry_Probability><blueBerry_Probability>" +
           std::to_string(blue) + "</blueBerry_Probability><orangeBerry_Probability>" + std::to_string(orange) +
           "</orangeBerry_Probability><violetBerry_Probability>" + std::to_string(violet) + "</violetBerry_Probability><honeycomb_Probability>" +
           std::to_string(honeycomb) + "</honeycomb_Probability><beehive_Probability>" + std::to_string(beehive) + "</beehive_Probability>";
}

inline std::shared_ptr<Common::LevelData::LevelData> ReadLevel(const std::string& xml, int levelNumber = 1)
{
    pugi::xml_document document;
    // A parse error is reported together with the XML, and the test goes on with whatever was
    // loaded. The document dies when this function returns, so the model may keep no nodes of it.
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    auto model = std::make_shared<Common::LevelData::LevelData>();
    model->InitFromXML(document, levelNumber);
    return model;
}

// A level whose start grid is the picture; extra holds further elements (spawn cells,
// weights). Without weights every refill is a red berry.
inline std::shared_ptr<Common::LevelData::LevelData> PictureLevel(const std::vector<std::string>& rows, const std::string& extra = "",
                                                                  bool defaultWeights = true)
{
    const int height = static_cast<int>(rows.size());
    // The first row sets the width. The picture needs at least one row, and the other rows must be
    // equally long for the grid to match the stated size.
    const int width = static_cast<int>(rows.front().size());
    std::string body = "<startLevelData>" + StartGrid(rows) + "</startLevelData>" + extra;
    // Callers that put Weights into extra pass false here, otherwise a second set of the same
    // elements would be appended.
    if (defaultWeights) body += Weights(1, 0, 0, 0, 0, 0);
    return ReadLevel(LevelXml(width, height, body));
}

inline std::vector<std::string> Picture(const GamePlay::LevelField::LevelData& board)
{
    std::vector<std::string> rows;
    for (int y = 0; y < board.Height(); ++y) {
        std::string row;
        // The result is indexed row first, so cell (x, y) is found at [y][x].
        for (int x = 0; x < board.Width(); ++x) row += CharOf(board.GetType(x, y));
        rows.push_back(row);
    }
    return rows;
}

// Writes a picture onto an existing board cell by cell.
inline void Draw(GamePlay::LevelField::LevelData& board, const std::vector<std::string>& rows)
{
    // Cells outside the picture keep their items, so it may be smaller than the board. It is not
    // clipped, so it must not be larger.
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x) {
            board.SetItem(x, y, ItemsTypeConvertor::XMLTypeToNativeType_RAW(IdOf(rows[static_cast<size_t>(y)][static_cast<size_t>(x)])));
        }
    }
}

// The message of the fatal error the call raises, without the level suffix; "" when none.
inline std::string FatalText(const std::function<void()>& call)
{
    // Catches FatalErrorException alone; other exceptions pass through to the test.
    try {
        call();
    } catch (const FatalErrorException& error) {
        std::string message = error.what();
        const std::string prefix = "[Error] ";
        // Searched from the end, so the same characters inside the message do not cut it short.
        // For "[Error] abc;l=0" the suffix is at 11 and the prefix is 8 long, which leaves the 3
        // characters "abc".
        const size_t suffix = message.rfind(";l=");
        if (message.compare(0, prefix.size(), prefix) != 0 || suffix == std::string::npos) return "malformed: " + message;
        return message.substr(prefix.size(), suffix - prefix.size());
    }
    return "";
}

// The rules' parts of one level field, linked as the field links them.
struct Field {
    // Members are initialised in the order they are declared, and each part takes pointers to
    // earlier ones. Moving a declaration up would hand its constructor a pointer that is not yet
    // built.
    std::shared_ptr<Common::LevelData::LevelData> model;
    std::shared_ptr<GamePlay::LevelField::LevelData> board;
    std::shared_ptr<ShapeRecognitor> recognitor;
    std::shared_ptr<HintTester> hintTester;
    std::shared_ptr<LevelFilling> filling;

    // The initialisers after the first read the member model, because the parameter has been moved
    // from by then. The filler gets the same recognitor and hint tester that the test sees, so
    // both judge one board.
    explicit Field(std::shared_ptr<Common::LevelData::LevelData> levelModel)
        : model(std::move(levelModel)),
          board(std::make_shared<GamePlay::LevelField::LevelData>(model)),
          recognitor(std::make_shared<ShapeRecognitor>(*model, board)),
          hintTester(std::make_shared<HintTester>(board)),
          filling(std::make_shared<LevelFilling>(model->ItemsCount(), recognitor, hintTester))
    {
    }
    // This form adds the all-red weights every time. A test with its own weights builds the model
    // through PictureLevel and passes that instead.
    explicit Field(const std::vector<std::string>& rows, const std::string& extra = "") : Field(PictureLevel(rows, extra)) {}
};

}  // namespace LevelTestSupport
