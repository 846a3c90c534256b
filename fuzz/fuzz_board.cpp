// Arbitrary boards: the bytes pick the size, the spawn cells and the piece of every cell
// among the shipped level-file ids, then the rules run on the board.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "Common/LevelData/LevelData.h"
#include "Common/Utils/UtilFunctions.h"
#include "FuzzChecks.h"

namespace {

// Mostly berries, so that shapes and moves are common.
constexpr std::array<int, 32> IDS = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 11, 12, 17, 40, 40, 20, 21, 21, 24, 25, 30, 31, 32, 50, 51, 60, 0};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzChecks::LoadShippedItemsTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const int width = 1 + data[0] % 8;
    const int height = 1 + data[1] % 8;
    const uint8_t flags = data[2];
    std::string start;
    std::string spawn;
    for (int i = 0; i < width * height; ++i) {
        const uint8_t byte = static_cast<size_t>(3 + i) < size ? data[3 + i] : 0;
        start += std::to_string(IDS[byte % IDS.size()]) + ",";
        spawn += (byte & 0x80) != 0 ? "1," : "0,";
    }
    std::string xml = "<Level><width>" + std::to_string(width) + "</width><height>" + std::to_string(height) +
                      "</height><Goal><CollectGingers/></Goal><startLevelData>" + start + "</startLevelData>";
    if ((flags & 1) != 0) xml += "<spawnCells>" + spawn + "</spawnCells>";
    xml += "<redBerry_Probability>" + std::to_string(1 + (flags >> 4)) + "</redBerry_Probability>";
    xml += "<whiteBerry_Probability>" + std::to_string((flags >> 1) & 3) + "</whiteBerry_Probability>";
    xml += "<honeycomb_Probability>" + std::to_string((flags >> 3) & 1) + "</honeycomb_Probability></Level>";

    pugi::xml_document document;
    if (!document.load_string(xml.c_str())) std::abort();
    FuzzChecks::SeedFrom(data, size);
    auto model = std::make_shared<Common::LevelData::LevelData>();
    model->InitFromXML(document, 1);
    // Nothing here may be refused: every id is shipped and the weights draw something.
    FuzzChecks::RunRules(model);
    model->Delete();
    return 0;
}
