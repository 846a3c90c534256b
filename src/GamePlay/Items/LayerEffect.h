#pragma once

#include <functional>
#include <utility>

// The two completions a layer effect of a wall or a fire holds while it runs: the piece's
// own, which orders the layers, and the caller's answer, which the piece releases.
namespace LayerEffect {

using Answer = std::function<void()>;
using PieceEnd = std::function<void(Answer answer, int layer)>;

// Both are taken out of their fields before the call, so the piece may restart the effect.
inline void End(PieceEnd& pieceEnd, Answer& answer, int layer)
{
    auto end = std::exchange(pieceEnd, nullptr);
    auto external = std::exchange(answer, nullptr);
    if (end)
        end(std::move(external), layer);
}

}  // namespace LayerEffect
