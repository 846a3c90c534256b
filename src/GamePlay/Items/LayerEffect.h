#pragma once

#include <functional>
#include <memory>
#include <utility>

class VisibleItem;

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

// The caller's answer to a layer's end, in either form callers hold: with the piece, or plain,
// which the board's matching step hands on as it is instead of wrapping it in a new function.
class Answerer {
public:
    using WithPiece = std::function<void(const std::shared_ptr<VisibleItem>&, bool last)>;
    using Plain = std::function<void(bool last)>;

    Answerer() = default;
    Answerer(WithPiece withPiece) : mWithPiece(std::move(withPiece)) {}
    Answerer(Plain plain) : mPlain(std::move(plain)) {}

    // Taken out of its fields before the call, so the answer may hit the piece again.
    void Give(const std::shared_ptr<VisibleItem>& piece, bool last)
    {
        auto withPiece = std::exchange(mWithPiece, nullptr);
        auto plain = std::exchange(mPlain, nullptr);
        if (withPiece)
            withPiece(piece, last);
        else if (plain)
            plain(last);
    }

private:
    WithPiece mWithPiece;
    Plain mPlain;
};

}  // namespace LayerEffect
