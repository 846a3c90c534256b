#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The shape of every answer, mirror and batch: an object whose "properties" holds one
// record or a list of elements that each hold their own "properties". Readers never fail:
// a missing member reads as empty.
class ServerEnvelope {
public:
    ServerEnvelope() = delete;

    // The element list of an answer (empty when it holds none).
    static const nlohmann::json& List(const nlohmann::json& answer);
    // The record of an answer or of one element (an empty object when it holds none).
    static const nlohmann::json& Record(const nlohmann::json& element);
    // A member read as a number (a text holding one counts) or as a text.
    static double Number(const nlohmann::json& object, const char* name, double fallback = 0);
    static std::string Text(const nlohmann::json& object, const char* name);
    // A member read as a whole number: the fraction dropped toward zero, held within the
    // 32-bit range, so that no answer makes a cast undefined.
    static int Whole(const nlohmann::json& object, const char* name, int fallback = 0);
    // A count of levels or chapters: a whole number from 0 to MAX_COUNT.
    static constexpr double MAX_COUNT = 10000;
    static double Count(const nlohmann::json& object, const char* name, double fallback = 0);
    // An answer holding these records as its elements.
    static nlohmann::json Elements(const std::vector<nlohmann::json>& records);
};
