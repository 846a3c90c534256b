#pragma once

// Puts the packaged shared animation data in the root's slot for tests of animated parts, and
// takes it out again. Kept apart from ZestrelGame.h, whose GamePlay class clashes with the
// namespace the rules tests use.
namespace PackagedAnimations {
void Install();
void Remove();
}  // namespace PackagedAnimations
