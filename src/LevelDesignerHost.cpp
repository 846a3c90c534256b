/*
 * Checks one level file and passes its text to the game, and turns the record that comes back on
 * exit into JSON. A level goes through reading, parsing, a test of the root element and a check of
 * its cell values; the first step that fails throws. The static designer settings on ZestrelGame
 * are set only after the last check, so a rejected file leaves them as they were.
 */
#include "LevelDesignerHost.h"

#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/Items/ItemsTypeConvertor.h"
#include "Common/LevelData/LevelFileCheck.h"
#include "Common/Resources/ResourceManager.h"
#include "ZestrelGame.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

void LevelDesignerHost::HandOver(const std::string& levelFile,
    std::function<void(const std::shared_ptr<ExitLevelParams>&)> onReturn)
{
    std::ifstream file(levelFile, std::ios::binary);
    if (!file)
        throw std::invalid_argument("cannot read level file " + levelFile);
    std::ostringstream text;
    // An empty file puts no text in the stream, and pugixml then reports that there is no document
    // element, so it ends in the exception below.
    text << file.rdbuf();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(text.str().c_str());
    if (!parsed)
        throw std::invalid_argument("level file " + levelFile + " is not XML: " + parsed.description());
    if (std::string(document.document_element().name()) != "Level")
        throw std::invalid_argument("level file " + levelFile + " holds no Level element");
    // The cell values are checked against the packaged item-type table, which the game reads
    // only once it runs; the same table, read again then, changes nothing.
    if (!ItemsTypeConvertor::HasTable()) {
        pugi::xml_document table;
        if (table.load_file((ResourceManager::AssetRoot() + "/Shared/ItemsType.xml").c_str()))
            ItemsTypeConvertor::ReadXMLItemsType(table.document_element());
    }
    if (const std::string problem = LevelFileCheck::Problem(document.document_element()); !problem.empty())
        throw std::invalid_argument("level file " + levelFile + ": " + problem);
    ZestrelGame::SetIsLevelDesigner(true);
    // The game gets the text exactly as read, not the parsed document, which ends with this
    // function.
    ZestrelGame::SetLevelDesignerXML(text.str());
    ZestrelGame::SetLevelDesignerReturnFunc(std::move(onReturn));
}

nlohmann::json LevelDesignerHost::ExitRecordToJson(const ExitLevelParams& record)
{
    nlohmann::json json;
    json["reason"] = record.reason();
    json["stars_earned"] = record.stars_earned();
    json["score_earned"] = record.score_earned();
    json["moves"] = record.moves();
    json["mixer_was_moved"] = record.mixer_was_moved();
    nlohmann::json tracking = nlohmann::json::object();
    // Without counters the tracking stays an empty object, so a reader finds the key in each
    // record.
    if (const auto& counters = record.user_experience_tracking()) {
        tracking["actions_done"] = counters->ActionsDone();
        tracking["level_time"] = counters->GetLevelTime();
        tracking["three_in_line_match_count"] = counters->ThreeInLineMatchCount();
        tracking["four_in_line_match_count"] = counters->FourInLineMatchCount();
        tracking["five_in_line_match_count"] = counters->FiveInLineMatchCount();
        tracking["l_match_count"] = counters->LMatchCount();
        tracking["t_match_count"] = counters->TMatchCount();
        tracking["swap_failed_count"] = counters->SwapFailedCount();
        // Made before the loop, so that a record with no booster used still holds an empty object
        // instead of lacking the key.
        tracking["booster_use_count"] = nlohmann::json::object();
        for (const auto& [name, count] : counters->BoosterUseCount())
            tracking["booster_use_count"][name] = count;
    }
    json["user_experience_tracking"] = tracking;
    return json;
}
