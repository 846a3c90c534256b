/*
 * Splits a load into three weights that add up to 1 and sums the reported ratios by them.
 */
#include "LoadProgress.h"

#include <algorithm>

void LoadProgress::Start(int scaledFiles, int independentFiles, double playerDataShare)
{
    const double files = static_cast<double>(scaledFiles) + independentFiles;
    const double assetShare = 1 - playerDataShare;
    // 30 scaled and 10 independent files with a share of 0.2 give 0.6 and 0.2; with no files the
    // scaled part takes the whole 0.8.
    mScaledWeight = files > 0 ? scaledFiles / files * assetShare : assetShare;
    mIndependentWeight = files > 0 ? independentFiles / files * assetShare : 0;
    mPlayerDataWeight = playerDataShare;
    mScaled = mIndependent = mPlayerData = 0;
}

double LoadProgress::Limit(double ratio)
{
    return std::clamp(ratio, 0.0, 1.0);
}

double LoadProgress::Value() const
{
    const double sum = mScaledWeight * mScaled + mIndependentWeight * mIndependent + mPlayerDataWeight * mPlayerData;
    // Rounding must never push the sum past the loading screen's limit.
    return std::clamp(sum, 0.0, 1.0);
}
