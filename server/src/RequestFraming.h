#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gameserver {

// Where one request on a connection begins and ends, read from its bytes as they arrive, in
// the one way that every program's front and the HTTP layer behind it agree on. The layer
// is lenient: it reads "+5", "-5", "10, 20" or "%35" as some length, skips a header it
// cannot split, takes a name with a space before its colon as another header, inflates a
// compressed body past the cap and reads an unframed body to the connection's end. So
// anything this reader does not take in exactly one way is refused here, before the layer
// sees it: a length is digits only and one value, a chunk size hex digits only, and a
// declared length or chunk beyond the body cap is refused as soon as it is read.
class RequestFraming {
public:
    struct Caps {
        std::size_t headers = 64;           // header lines, besides the request line
        std::size_t headBytes = 32 * 1024;
        std::size_t bodyBytes = 1 << 20;
    };

    explicit RequestFraming(Caps caps) : mCaps(caps) {}

    // A new request begins with the next byte.
    void Begin();
    // Takes the request's next bytes; false once it is refused, and from then on.
    bool Take(const char* data, std::size_t size);

    bool InHead() const { return mState == State::HEAD; }
    // Every byte of the request is in: its head, and its body as the head framed it.
    bool Complete() const { return mState == State::COMPLETE; }
    bool Refused() const { return mState == State::REFUSED; }
    // The refusal's status and why, for the answer and the log.
    int Status() const { return mStatus; }
    const std::string& Reason() const { return mReason; }

    // An answer to a refused request, whole, ending its connection.
    std::string Answer() const;

    // The HTTP layer's own bounds on a head's lines, with their line end.
    static constexpr std::size_t MOST_REQUEST_LINE = 8192;
    static constexpr std::size_t MOST_HEADER_LINE = 8192;

private:
    enum class State { HEAD, BODY, CHUNK_SIZE, CHUNK_DATA, CHUNK_END, LAST_CHUNK_END, COMPLETE, REFUSED };

    bool Refuse(int status, std::string reason);
    bool TakeLineByte(char c);
    bool HeadLine(std::string_view line);
    bool HeaderLine(std::string_view line);
    bool HeadEnded();
    bool ChunkSizeLine(std::string_view line);

    Caps mCaps;
    State mState = State::HEAD;
    int mStatus = 0;
    std::string mReason;

    std::string mLine; // the line being read, while in a head or at a chunk size
    std::size_t mHeadBytes = 0, mHeaderLines = 0;
    std::string mMethod;
    bool mHasLength = false, mHasEncoding = false, mChunked = false, mEncoded = false;
    unsigned long long mLength = 0;

    unsigned long long mLeft = 0;        // of the body, or of the current chunk's data
    unsigned long long mBodyData = 0;    // chunk data so far
    unsigned long long mBodyWire = 0;    // chunked body's bytes with their framing
    unsigned long long mChunkSize = 0;   // as its digits come
    bool mChunkDigitsEnded = false;
    std::size_t mChunkEndSeen = 0;       // of the CR LF after a chunk's data
};

} // namespace gameserver
