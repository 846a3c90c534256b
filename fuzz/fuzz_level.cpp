// Arbitrary level files through the reader and, when it accepts them, through the board,
// the solver, the recogniser and the move finder. A refusal must be the game's fatal error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <pugixml.hpp>

#include "Common/LevelData/LevelData.h"
#include "Common/Utils/UtilFunctions.h"
#include "FuzzChecks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzChecks::LoadShippedItemsTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    FuzzChecks::SeedFrom(data, size);
    try {
        auto model = std::make_shared<Common::LevelData::LevelData>();
        model->InitFromXML(document, 1);
        FuzzChecks::RunRules(model);
        model->Delete();
    } catch (const FatalErrorException&) {
    }
    return 0;
}
