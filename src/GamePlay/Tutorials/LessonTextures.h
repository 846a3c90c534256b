#pragma once

#include <memory>

namespace engine {
class Texture;
}

// The lessons' pictures, null while their sheets are not loaded.
namespace LessonTextures {

std::shared_ptr<engine::Texture> TutorialCorner();
std::shared_ptr<engine::Texture> ArrowSmall();
std::shared_ptr<engine::Texture> Particle();
std::shared_ptr<engine::Texture> Mice();
std::shared_ptr<engine::Texture> DrAlbert();

}  // namespace LessonTextures
