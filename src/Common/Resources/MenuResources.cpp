#include "Common/Resources/MenuResources.h"

MenuResources::MenuResources(std::shared_ptr<Resources> resources)
    : ResourcesGroup(std::move(resources), {{"MapAnimations", "Menu/Animations/"}, {"Map", "Menu/SpriteSheets/"}})
{
}
