#pragma once

#include <string>

// One entry of a level's high-score list.
struct Score {
    int position = 0;
    double score = 0;
    std::string user_id;
};
