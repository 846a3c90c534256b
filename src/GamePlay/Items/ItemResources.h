#pragma once

#include <memory>
#include <string>

namespace engine {
class DisplayObjectContainer;
class Image;
class Sound;
class Texture;
}
class AnimationFrameData;
class SoundsResources;

// What the piece kinds share of the level screen: textures by name, the cell size, the
// shared sound slots and the way a part figure's key frame is laid on its image.
namespace ItemResources {

std::shared_ptr<engine::Texture> Texture(const std::string& name);
// Fatal when the texture is missing, like every image maker.
std::shared_ptr<engine::Image> NewImage(const std::string& name, bool centred = true);
double CellSize();
std::shared_ptr<SoundsResources> Sounds();
// The slot of that name, shared by every piece: 0.05 s gap plus up to 0.05 s at random.
int PieceSoundToken(const std::string& name);
void PlayDelayed(const std::shared_ptr<engine::Sound>& sound, int token);
// Shows the image at the key frame's position times scale, its scales and its rotation.
void ApplyFrame(engine::Image& image, const AnimationFrameData& frame, double scale);
// Re-adding a container to its parent draws it above its neighbours.
void RaiseInParent(const std::shared_ptr<engine::DisplayObjectContainer>& sprite);

}  // namespace ItemResources
