#pragma once

// The chosen screen definition (a ResourceVersion) and its scale factor.
class ResourcesParameters {
public:
    void SetResourceVersion(int version) { mResourceVersion = version; }
    int GetResourceVersion() const { return mResourceVersion; }

    // Fatal for a version that names no definition.
    double ResourceScaleFactor() const;
    static double ScaleFactorOf(int version);

private:
    int mResourceVersion = 0;
};
