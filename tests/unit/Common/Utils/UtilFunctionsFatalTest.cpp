/*
 * Checks the text and type of the fatal error and the prefix of debug lines. The error message
 * ends with the level number read from the global gameplay parameters, so the first test swaps
 * those and puts the saved ones back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Constants/CommonConstants.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/Utils/UtilFunctions.h"
#include "ZestrelGame.h"
#include "engine/core/Log.h"

namespace {

std::string MessageOf(const std::string& text)
{
    try {
        UtilFunctions::FatalError(text);
    } catch (const FatalErrorException& error) {
        return error.what();
    }
    // A readable result for the case without a throw, so the comparison fails and shows this text.
    return "no error raised";
}

} // namespace

TEST(FatalError, MessageCarriesTheCurrentLevel)
{
    auto saved = ZestrelGame::Slots().gamePlayParameters;
    auto parameters = std::make_shared<GamePlayParameters>();
    ZestrelGame::Slots().gamePlayParameters = parameters;

    EXPECT_EQ(MessageOf("A::B - c"), "[Error] A::B - c;l=0");
    parameters->CurrentLevelNum(12);
    EXPECT_EQ(MessageOf("A::B - c"), "[Error] A::B - c;l=12");

    // Errors can be raised before the parameters exist; the level is then reported as 0.
    ZestrelGame::Slots().gamePlayParameters = nullptr;
    EXPECT_EQ(MessageOf("early"), "[Error] early;l=0");
    ZestrelGame::Slots().gamePlayParameters = saved;
}

TEST(FatalError, IsARuntimeError)
{
    EXPECT_THROW(UtilFunctions::FatalError("x"), std::runtime_error);
}

TEST(DebugLog, WritesPrefixedLineOnlyInDebuggingRuntimes)
{
    std::vector<std::string> lines;
    auto previous = engine::Log::setSink([&](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    UtilFunctions::DebugLog("hello");
    engine::Log::setSink(previous);
    // The expected outcome depends on a constant of the build, so both cases are covered.
    if (CommonConstants::DEBUG) {
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0], "[DEBUG LOG] hello");
    } else {
        EXPECT_TRUE(lines.empty());
    }
}
