#pragma once

// The sound catalogue. Its files load in the background after the first page is shown.
class SoundsResources {
public:
    void StartLoad() { mLoadStarted = true; }
    bool LoadStarted() const { return mLoadStarted; }

private:
    bool mLoadStarted = false;
};
