#pragma once

// The loader's one progress value: the scale-dependent files, the scale-independent files
// and, on the first load, the player's data, each weighted by its share.
class LoadProgress {
public:
    // d and i files queued in the two managers; p the player-data share (0 or 0.2).
    void Start(int scaledFiles, int independentFiles, double playerDataShare);

    void ReportScaled(double ratio) { mScaled = Limit(ratio); }
    void ReportIndependent(double ratio) { mIndependent = Limit(ratio); }
    void ReportPlayerData(double ratio) { mPlayerData = Limit(ratio); }

    // The weighted sum, always within [0, 1].
    double Value() const;

    double ScaledWeight() const { return mScaledWeight; }
    double IndependentWeight() const { return mIndependentWeight; }
    double PlayerDataWeight() const { return mPlayerDataWeight; }

private:
    static double Limit(double ratio);

    double mScaledWeight = 0;
    double mIndependentWeight = 0;
    double mPlayerDataWeight = 0;
    double mScaled = 0;
    double mIndependent = 0;
    double mPlayerData = 0;
};
