/*
 * Gives the rest of the program one shared place to reach the asset managers, the levels and the
 * sounds. All four holders are made in the constructor and stay the same objects for the life of
 * this one, so callers may copy the returned pointers. Files are enqueued on a manager first and
 * read by the matching load call.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

// Declarations are enough here because the class only holds shared pointers to these types; code
// that uses them includes their headers.
class ResourceManager;
class LevelsXMLResources;
class SoundsResources;

// Holder of the asset managers, the levels archive and the sound catalogue.
class Resources {
public:
    Resources(int resourceVersion, double scaleFactor, bool useMipMaps);

    // "LD", "SD", "HD", "WEB" or "WEB_RETINA".
    std::string AssetsDefinition() const;
    static std::string DefinitionName(int resourceVersion);
    int ResourceVersion() const { return mResourceVersion; }
    const std::shared_ptr<ResourceManager>& ResManager() const { return mResManager; }
    const std::shared_ptr<ResourceManager>& ScaleIndependentResManager() const { return mScaleIndependentResManager; }
    const std::shared_ptr<LevelsXMLResources>& LevelsXMLResourcesInstance() const { return mLevelsXMLResources; }
    const std::shared_ptr<SoundsResources>& SoundsResourcesInstance() const { return mSoundsResources; }

    void Load(std::function<void(double)> onProgress);
    void LoadScaleIndependentResources(std::function<void(double)> onProgress);

private:
    std::shared_ptr<ResourceManager> mResManager;
    // Runs at scale factor 1 whatever factor the constructor was given.
    std::shared_ptr<ResourceManager> mScaleIndependentResManager;
    std::shared_ptr<LevelsXMLResources> mLevelsXMLResources;
    std::shared_ptr<SoundsResources> mSoundsResources;
    // Index into the definition names, 0 to 4; set only by the constructor.
    int mResourceVersion;
};
