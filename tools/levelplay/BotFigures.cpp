/*
 * Turns the results of a level's games into one JSON object of figures, and carries a single
 * result to and from JSON. LevelFigures identifies the level file by number and digest, then
 * gathers every game in one pass, keeping scores and moves left from wins only. The percentiles
 * and means are worked out after that pass, from the gathered values. Nothing is kept between
 * calls except constant tables.
 */
#include "BotFigures.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace zestrel::play {

nlohmann::json GameResultToJson(const GameResult& r)
{
    return {{"won", r.won}, {"moves_left", r.movesLeft}, {"stars", r.stars}, {"score", r.score}, {"moves_made", r.movesMade},
        {"frames", r.frames}, {"seconds", r.seconds}, {"problem", r.problem}};
}

// The keys must match those GameResultToJson writes. A missing key takes the default given here,
// while a present key of the wrong type throws. The 0LL default also sets the type read, so large
// scores keep their 64 bits.
GameResult GameResultFromJson(const nlohmann::json& json)
{
    GameResult r;
    r.won = json.value("won", false);
    r.movesLeft = json.value("moves_left", 0);
    r.stars = json.value("stars", 0);
    r.score = json.value("score", 0LL);
    r.movesMade = json.value("moves_made", 0);
    r.frames = json.value("frames", 0);
    r.seconds = json.value("seconds", 0.0);
    r.problem = json.value("problem", std::string());
    return r;
}

int LevelNumberOfFile(const std::string& path)
{
    // The name must start the path or follow a forward slash: "maps/Level12.xml" gives 12,
    // "MyLevel12.xml" gives 0.
    static const std::regex name(R"((?:^|/)Level(\d+)\.xml$)");
    std::smatch match;
    return std::regex_search(path, match, name) ? std::stoi(match[1]) : 0;
}

std::string FileSha1(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("cannot digest " + path);
    std::ostringstream hex;
    for (unsigned int i = 0; i < size; ++i) {
        static const char* DIGITS = "0123456789abcdef";
        // High half of the byte first, so 0x0a becomes "0a" and the 20 bytes always give 40
        // characters.
        hex << DIGITS[digest[i] >> 4] << DIGITS[digest[i] & 15];
    }
    return hex.str();
}

namespace {

// The nearest-rank percentile of sorted values.
long long Percentile(const std::vector<long long>& sorted, double p)
{
    // For p = 85 and 7 values, 5.95 rounds up to rank 6, which is index 5. The values must not be
    // empty, since the clamp needs an upper bound of at least 1.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Rounded(double value, double unit)
{
    // Dividing by a whole number, not multiplying by the unit, gives the double nearest the short
    // decimal: 2/3 with unit 0.001 becomes 667 / 1000 = 0.667.
    return std::round(value / unit) / std::round(1 / unit);
}

} // namespace

nlohmann::json LevelFigures(const std::string& file, unsigned long long seed, Strategy strategy,
    const std::vector<GameResult>& games)
{
    nlohmann::json figures;
    figures["level"] = LevelNumberOfFile(file);
    figures["file"] = file;
    figures["sha1"] = FileSha1(file);
    figures["strategy"] = strategy == Strategy::Greedy ? "greedy" : "random";
    figures["seed"] = seed;
    figures["games"] = games.size();
    std::vector<long long> scores;
    std::vector<int> movesLeft;
    std::array<int, 4> stars{};
    nlohmann::json problems = nlohmann::json::array();
    double seconds = 0;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const GameResult& game = games[i];
        seconds += game.seconds;
        // Lost games count here too; the clamp keeps the index inside the four slots.
        stars[static_cast<size_t>(std::clamp(game.stars, 0, 3))] += 1;
        if (game.won) {
            scores.push_back(game.score);
            movesLeft.push_back(game.movesLeft);
        }
        if (!game.problem.empty())
            problems.push_back({{"game", i}, {"seed", seed + i}, {"problem", game.problem}});
    }
    const int wins = static_cast<int>(scores.size());
    figures["wins"] = wins;
    figures["win_rate"] = games.empty() ? 0.0 : Rounded(static_cast<double>(wins) / static_cast<double>(games.size()), 0.001);
    if (wins > 0) {
        // Sorting serves Percentile and makes back() the maximum; scores and movesLeft no longer
        // line up by game afterwards.
        std::sort(scores.begin(), scores.end());
        double sum = 0;
        for (const int moves : movesLeft)
            sum += moves;
        figures["moves_left"] = {{"mean", Rounded(sum / wins, 0.01)},
            {"min", *std::min_element(movesLeft.begin(), movesLeft.end())},
            {"max", *std::max_element(movesLeft.begin(), movesLeft.end())}};
        figures["score"] = {{"p10", Percentile(scores, 10)}, {"p50", Percentile(scores, 50)},
            {"p85", Percentile(scores, 85)}, {"max", scores.back()}};
    } else {
        // Without a win both keys stay present as null, and Percentile is never given an empty
        // list.
        figures["moves_left"] = nullptr;
        figures["score"] = nullptr;
    }
    figures["stars"] = stars;
    // The first games one by one: a later run of a few games at the same seed checks them, so a
    // change that moves the game shows without playing all of them again.
    nlohmann::json first = nlohmann::json::array();
    for (std::size_t i = 0; i < std::min<std::size_t>(games.size(), FIRST_GAMES); ++i)
        first.push_back({{"won", games[i].won}, {"score", games[i].score}, {"moves_made", games[i].movesMade}});
    figures["first_games"] = first;
    figures["problems"] = problems;
    figures["seconds_per_game"] = games.empty() ? 0.0 : Rounded(seconds / static_cast<double>(games.size()), 0.001);
    return figures;
}

} // namespace zestrel::play
