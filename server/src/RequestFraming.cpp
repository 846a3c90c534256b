/*
 * Follows the bytes of one HTTP request as they arrive and decides where it ends, refusing one
 * whose framing is malformed, ambiguous or over the caps. Begin resets the state, and Take then
 * accepts pieces split at any byte, since all progress lives in the members. Head and chunk-size
 * lines gather in mLine and are judged when they end, while body bytes are only counted. The
 * head's last line chooses between a counted body, a chunked one and none. A refusal lasts until
 * the next Begin, and Answer turns it into a response.
 */
#include "RequestFraming.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace gameserver {
namespace {

// A chunk's size line with its extensions; no client sends more.
constexpr std::size_t MOST_CHUNK_LINE = 4096;

// Only a is folded, so lower must be given in lower case. Just the ASCII letters change, whatever
// the locale.
bool SameLetters(std::string_view a, std::string_view lower)
{
    return a.size() == lower.size() && std::equal(a.begin(), a.end(), lower.begin(), [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? static_cast<char>(x - 'A' + 'a') : x) == y;
    });
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

bool IsControl(char c)
{
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // without the cast.
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

// The characters of a header's name (a token).
bool IsNameCharacter(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

const char* StatusText(int status)
{
    switch (status) {
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 414:
        return "URI Too Long";
    case 415:
        return "Unsupported Media Type";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Bad Request";
    }
}

} // namespace

// Needed before each further request on a connection: a completed one refuses every byte that
// follows it.
void RequestFraming::Begin()
{
    mState = State::HEAD;
    mStatus = 0;
    mReason.clear();
    mLine.clear();
    mHeadBytes = mHeaderLines = 0;
    mMethod.clear();
    mHasLength = mHasEncoding = mChunked = mEncoded = false;
    mLength = mLeft = mBodyData = mBodyWire = mChunkSize = 0;
    mChunkDigitsEnded = false;
    mChunkEndSeen = 0;
}

// Returns false so that a caller can refuse and leave in one statement.
bool RequestFraming::Refuse(int status, std::string reason)
{
    mState = State::REFUSED;
    mStatus = status;
    mReason = std::move(reason);
    return false;
}

// The length is taken from the serialized body, after JSON escaping has made its changes. The
// connection is to close because, after a refusal, nothing tells where a next request would start.
std::string RequestFraming::Answer() const
{
    const std::string body = nlohmann::json({{"error", mReason}}).dump();
    return "HTTP/1.1 " + std::to_string(mStatus) + " " + StatusText(mStatus) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
}

// False means refused; true means only that nothing is wrong so far, not that the request is
// complete.
bool RequestFraming::Take(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size;) {
        switch (mState) {
        case State::REFUSED:
            return false;
        case State::COMPLETE:
            // The layer reads only what the head framed; more means the two disagree.
            return Refuse(400, "the request goes on past its end");
        case State::HEAD:
        case State::CHUNK_SIZE:
        case State::LAST_CHUNK_END:
            if (!TakeLineByte(data[i++]))
                return false;
            break;
        case State::BODY:
        case State::CHUNK_DATA: {
            // Skips as much of the body as this piece holds: with 10 bytes left and 4 at hand,
            // mLeft becomes 6 and the state waits for the next call.
            const auto n = static_cast<std::size_t>(std::min<unsigned long long>(mLeft, size - i));
            mLeft -= n;
            i += n;
            if (mState == State::CHUNK_DATA)
                mBodyWire += n;
            // Both states are entered with mLeft above zero, so the end is always noticed here, on
            // the byte that reaches it.
            if (mLeft == 0) {
                mState = mState == State::BODY ? State::COMPLETE : State::CHUNK_END;
                mChunkEndSeen = 0;
            }
            break;
        }
        case State::CHUNK_END:
            // Exactly CR and then LF must follow the data; mChunkEndSeen remembers the CR when the
            // two arrive in separate calls.
            ++mBodyWire;
            if (data[i++] != (mChunkEndSeen == 0 ? '\r' : '\n'))
                return Refuse(400, "a chunk's data is not followed by its line end");
            if (++mChunkEndSeen == 2) {
                mState = State::CHUNK_SIZE;
                mChunkSize = 0;
                mChunkDigitsEnded = false;
            }
            break;
        }
    }
    return !Refused();
}

bool RequestFraming::TakeLineByte(char c)
{
    // Outside the head, the wire count includes chunk data and line ends. A one-byte chunk costs
    // six bytes ("1", CR LF, the byte, CR LF), so a body cap of 1048576 allows 1183744 bytes on
    // the wire.
    const bool head = mState == State::HEAD;
    if (head) {
        if (++mHeadBytes > mCaps.headBytes)
            return Refuse(431, "the head is longer than " + std::to_string(mCaps.headBytes) + " bytes");
    } else if (++mBodyWire > mCaps.bodyBytes + mCaps.bodyBytes / 8 + 4096) {
        // Chunks of a byte each: their framing counts too, with room for honest framing.
        return Refuse(413, "the chunked body is longer than " + std::to_string(mCaps.bodyBytes) + " bytes");
    }
    mLine += c;
    if (c != '\n') {
        // mLine is emptied at each line end while mHeadBytes runs on, so the two are equal only
        // within the first line. Lengths are checked before the line ends, or one without an end
        // could grow up to the whole head's cap.
        if (head && mHeadBytes == mLine.size() && mLine.size() > MOST_REQUEST_LINE)
            return Refuse(414, "the request line is longer than " + std::to_string(MOST_REQUEST_LINE) + " bytes");
        if (head && mLine.size() > MOST_HEADER_LINE)
            return Refuse(431, "a header line is longer than " + std::to_string(MOST_HEADER_LINE) + " bytes");
        if (mState == State::CHUNK_SIZE) {
            if (mLine.size() > MOST_CHUNK_LINE)
                return Refuse(400, "a chunk's size line is longer than " + std::to_string(MOST_CHUNK_LINE) + " bytes");
            // A size beyond the cap is refused as its digits come, not once its line ends.
            if (const int digit = mChunkDigitsEnded ? -1 : HexDigit(c); digit >= 0) {
                // "1a" gives 1, then 1 * 16 + 10 = 26. Checking after each digit also keeps the
                // number from growing until it wraps.
                mChunkSize = mChunkSize * 16 + static_cast<unsigned long long>(digit);
                if (mBodyData + mChunkSize > mCaps.bodyBytes)
                    return Refuse(413, "the chunked body is longer than " + std::to_string(mCaps.bodyBytes) + " bytes");
            } else {
                // The first other character ends the size for good, so the "a" in "5;a" is not
                // read as a digit.
                mChunkDigitsEnded = true;
            }
        }
        return true;
    }
    // The size check comes first because a lone LF has no character before it to look at.
    if (mLine.size() < 2 || mLine[mLine.size() - 2] != '\r')
        return Refuse(400, "a line ends without CR LF");
    const std::string line = mLine.substr(0, mLine.size() - 2);
    mLine.clear();
    if (line.find('\r') != std::string::npos)
        return Refuse(400, "a line holds a CR of its own");
    // The default is the line after the last chunk, which must be empty.
    switch (mState) {
    case State::HEAD:
        return HeadLine(line);
    case State::CHUNK_SIZE:
        return ChunkSizeLine(line);
    default:
        if (!line.empty())
            return Refuse(400, "a chunked body's trailer fields are not taken");
        mState = State::COMPLETE;
        return true;
    }
}

bool RequestFraming::HeadLine(std::string_view line)
{
    // mHeadBytes already counts the CR LF. "GET / HTTP/1.1" has 14 characters and 16 bytes, which
    // match on the first line; on later lines the total is larger.
    if (mHeadBytes == line.size() + 2) {
        // The request line: the layer reads its method, target and version.
        if (line.empty())
            return Refuse(400, "the request line is empty");
        if (std::any_of(line.begin(), line.end(), IsControl))
            return Refuse(400, "the request line holds a control character");
        // Without a space the whole line becomes the method. Case is kept, so "post" does not
        // count as POST in HeadEnded.
        mMethod = line.substr(0, line.find(' '));
        return true;
    }
    if (line.empty())
        return HeadEnded();
    if (++mHeaderLines > mCaps.headers)
        return Refuse(431, "the head has more than " + std::to_string(mCaps.headers) + " header lines");
    return HeaderLine(line);
}

bool RequestFraming::HeaderLine(std::string_view line)
{
    // The line is not empty here, since HeadLine takes an empty one as the head's end; front()
    // relies on that.
    if (IsSpace(line.front()))
        return Refuse(400, "a header is folded onto a line of its own");
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return Refuse(400, "a header line has no colon");
    const std::string_view name = line.substr(0, colon);
    if (name.empty())
        return Refuse(400, "a header has no name");
    for (const char c : name)
        if (!IsNameCharacter(c))
            return Refuse(400, IsSpace(c) ? "a header's name is followed by white space before its colon"
                                          : "a header's name holds a character no name may");
    const std::string_view raw = line.substr(colon + 1);
    if (std::any_of(raw.begin(), raw.end(), IsControl))
        return Refuse(400, "a header's value holds a control character");
    const std::string_view value = Trimmed(raw);
    if (SameLetters(name, "content-length")) {
        // Signs, inner spaces and lists such as "5, 5" are refused here.
        if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return Refuse(400, "Content-Length is not one number of digits");
        unsigned long long length = 0;
        for (const char c : value) {
            // The cap is checked at each digit, so a long row of digits is refused before the
            // number can overflow.
            length = length * 10 + static_cast<unsigned long long>(c - '0');
            if (length > mCaps.bodyBytes)
                return Refuse(413, "the body is longer than " + std::to_string(mCaps.bodyBytes) + " bytes");
        }
        // A repeat of the same value is accepted.
        if (mHasLength && length != mLength)
            return Refuse(400, "Content-Length is given twice with different values");
        mHasLength = true;
        mLength = length;
    } else if (SameLetters(name, "transfer-encoding")) {
        if (mHasEncoding)
            return Refuse(400, "Transfer-Encoding is given twice");
        // The whole value is compared, so "gzip, chunked" is refused too.
        if (!SameLetters(value, "chunked"))
            return Refuse(400, "a transfer coding other than chunked is not taken");
        mHasEncoding = mChunked = true;
    } else if (SameLetters(name, "content-encoding")) {
        // The layer would inflate a compressed body well past the cap.
        mEncoded = mEncoded || !SameLetters(value, "identity");
    }
    return true;
}

// Judges the headers together once all are known, because they may come in any order, and picks
// the state that reads the body.
bool RequestFraming::HeadEnded()
{
    // With both given, two readers could place the body's end differently.
    if (mHasLength && mChunked)
        return Refuse(400, "both Content-Length and Transfer-Encoding are given");
    // The methods whose body the layer reads; any other's body it would take for the next
    // request.
    const bool bodyRead = mMethod == "POST" || mMethod == "PUT" || mMethod == "PATCH" || mMethod == "PRI" ||
        (mMethod == "DELETE" && mHasLength);
    // mLength stays 0 when no length was given, so a GET with "Content-Length: 0" has no body and
    // passes.
    const bool body = mChunked || mLength > 0;
    if (body && !bodyRead)
        return Refuse(400, "a " + mMethod.substr(0, 16) + " request carries no body");
    // Unframed, the layer would read the body up to the connection's end.
    if (bodyRead && !mHasLength && !mChunked)
        return Refuse(411, "the body's length is not given");
    // A content coding matters only with a body; without one the header is ignored.
    if (body && mEncoded)
        return Refuse(415, "a compressed body is not taken");
    if (mChunked) {
        mState = State::CHUNK_SIZE;
        mChunkSize = 0;
        mChunkDigitsEnded = false;
    } else if (mLength > 0) {
        mState = State::BODY;
        mLeft = mLength;
    } else {
        mState = State::COMPLETE;
    }
    return true;
}

// TakeLineByte has already summed the size into mChunkSize; this checks the line's form. "5", "5 "
// and "5;x" pass, while " 5" and "5 6" do not.
bool RequestFraming::ChunkSizeLine(std::string_view line)
{
    std::size_t digits = 0;
    while (digits < line.size() && HexDigit(line[digits]) >= 0)
        ++digits;
    const std::string_view rest = Trimmed(line.substr(digits));
    if (digits == 0 || (!rest.empty() && rest.front() != ';'))
        return Refuse(400, "a chunk's size is not hex digits");
    if (std::any_of(rest.begin(), rest.end(), IsControl))
        return Refuse(400, "a chunk's extension holds a control character");
    // Any run of zeros marks the last chunk, after which one more line is due.
    if (mChunkSize == 0) {
        mState = State::LAST_CHUNK_END;
        return true;
    }
    // The size counts as soon as it is announced, so the next chunk's digits are checked against
    // the sum. With a cap of 100, a chunk of 60 followed by size "30" (48) is refused at the "0",
    // since 108 is over.
    mBodyData += mChunkSize;
    mLeft = mChunkSize;
    mState = State::CHUNK_DATA;
    return true;
}

} // namespace gameserver
