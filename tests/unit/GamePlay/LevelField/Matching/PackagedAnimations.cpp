/*
 * Parses the shared animation file on first use and keeps the resulting table for the whole
 * process, lending it to the game's slot between install and removal.
 */
#include "unit/GamePlay/LevelField/Matching/PackagedAnimations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "Common/AnimationUtils/AllAnimationsData.h"
#include "ZestrelGame.h"

void PackagedAnimations::Install()
{
    static pugi::xml_document doc;
    // Built by the first call alone; later calls put the same table back.
    static std::shared_ptr<AllAnimationsData> data = [] {
        const std::string path = std::string(ZESTREL_ASSET_DIR) + "/Shared/SimpleAnimations.xml";
        EXPECT_TRUE(doc.load_file(path.c_str())) << path;
        auto table = std::make_shared<AllAnimationsData>();
        table->InitAll(doc.document_element());
        return table;
    }();
    ZestrelGame::Slots().allAnimationsData = data;
}

void PackagedAnimations::Remove() { ZestrelGame::Slots().allAnimationsData = nullptr; }
