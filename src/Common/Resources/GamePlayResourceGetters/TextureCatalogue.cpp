/*
 * Looks textures up by name through the shared resources and builds numbered names for the
 * catalogues' lists.
 */
#include "Common/Resources/GamePlayResourceGetters/TextureCatalogue.h"

#include "Common/Resources/ResourceManager.h"
#include "Common/Resources/Resources.h"

std::shared_ptr<engine::Texture> TextureCatalogue::Get(const std::string& name) const
{
    return mResources ? mResources->ResManager()->GetTexture(name) : nullptr;
}

void TextureCatalogue::AddFrames(std::vector<std::string>& names, const std::string& prefix, int first, int last)
{
    // Both ends count: 1 to 5 adds five names, and a last below first adds none.
    for (int n = first; n <= last; ++n)
        names.push_back(prefix + std::to_string(n));
}
