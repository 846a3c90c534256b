/*
 * Finds who owns a social network token, and that owner's friends, by asking the network over
 * HTTPS and remembering the answer for a while. Both public lookups take one path: screen the
 * token, look among the kept answers, take a slot, ask without holding the lock, then keep any
 * verdict but UNAVAILABLE. One mutex guards the kept answers and the slot counts. Host, port,
 * authorities and limits are only read once the constructor is done, so the questions use them
 * without it.
 */
#include "SocialTokenCheck.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <regex>
#include <stdexcept>

namespace gameserver {

SocialTokenCheck::SocialTokenCheck(std::string url, std::string certificateAuthorities)
    : SocialTokenCheck(std::move(url), std::move(certificateAuthorities), Limits{})
{
}

SocialTokenCheck::SocialTokenCheck(std::string url, std::string certificateAuthorities, Limits limits)
    : mCa(std::move(certificateAuthorities)), mLimits(limits)
{
    // Group 1 is the host and group 3 the port, whose five digits at most keep stoi within int.
    // Without a port mPort stays 443.
    static const std::regex pattern("https://([^/:]+)(:([0-9]{1,5}))?/?");
    std::smatch match;
    if (!std::regex_match(url, match, pattern))
        throw std::runtime_error("the social network's address must be https://HOST[:PORT]/, not " + url);
    mHost = match[1];
    if (match[3].matched)
        mPort = std::stoi(match[3]);
}

namespace {

// These overloads let Cached read and set the verdict in either kind of answer.
TokenOwner& OwnerOf(TokenOwner& owner) { return owner; }
TokenOwner& OwnerOf(TokenFriends& friends) { return friends.owner; }

// One page of friends far above what a network sends; a longer one is not read on.
constexpr std::size_t MOST_PAGE_BYTES = 4 << 20;

} // namespace

template <class Value>
std::optional<Value> SocialTokenCheck::Kept<Value>::Find(const std::string& token,
    std::chrono::steady_clock::time_point now) const
{
    const auto found = mEntries.find(token);
    // An expired entry is passed over but not removed here; it goes when its token is kept again
    // or the bound pushes it out.
    if (found == mEntries.end() || found->second.until <= now)
        return std::nullopt;
    return found->second.value;
}

template <class Value>
void SocialTokenCheck::Kept<Value>::Keep(const std::string& token, Value value,
    std::chrono::steady_clock::time_point until, bool owner, std::size_t most)
{
    // A token may change from unknown to owner, so its old place is erased from the list its entry
    // names, not from the one it now joins. That comes before the entry's erasure, because the
    // entry holds the iterator.
    if (const auto found = mEntries.find(token); found != mEntries.end()) {
        (found->second.owner ? mOwners : mUnknown).erase(found->second.place);
        mEntries.erase(found);
    }
    std::list<std::string>& order = owner ? mOwners : mUnknown;
    if (!order.empty() && order.size() >= most) {
        // The map entry goes first, as pop_front destroys the string used here as its key.
        mEntries.erase(order.front());
        order.pop_front();
    }
    order.push_back(token);
    // List iterators survive changes to other elements, so the stored place stays good until this
    // token's own removal.
    mEntries.emplace(token, Entry{std::move(value), until, owner, std::prev(order.end())});
}

bool SocialTokenCheck::TakeSlot(const std::string& address)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The lookup creates a zero count for a new address; a refusal erases it again, so the map
    // holds only addresses with a question out.
    int& mine = mAskingFrom[address];
    if (mAsking >= mLimits.inFlight || mine >= mLimits.inFlightPerAddress) {
        if (mine == 0)
            mAskingFrom.erase(address);
        return false;
    }
    ++mAsking;
    ++mine;
    return true;
}

void SocialTokenCheck::GiveSlot(const std::string& address)
{
    std::lock_guard<std::mutex> lock(mMutex);
    --mAsking;
    if (const auto found = mAskingFrom.find(address); found != mAskingFrom.end() && --found->second <= 0)
        mAskingFrom.erase(found);
}

// The slot keeps a reference to the address, which must outlive it: the destructor uses it to give
// the slot back.
SocialTokenCheck::Slot::Slot(SocialTokenCheck& check, const std::string& address)
    : mCheck(check), mAddress(address), mTaken(check.TakeSlot(address))
{
}

SocialTokenCheck::Slot::~Slot()
{
    if (mTaken)
        mCheck.GiveSlot(mAddress);
}

template <class Value, class Question>
Value SocialTokenCheck::Cached(Kept<Value>& kept, std::size_t most, std::chrono::seconds keep, const std::string& token,
    const std::string& address, Question ask)
{
    // The empty value reads as UNKNOWN, and neither the cache nor the network is consulted.
    if (token.empty() || token == "debug" || token.size() > MOST_TOKEN_BYTES)
        return {};
    // Taken before the question, so the time spent asking counts: an owner kept 300 s whose lookup
    // took 2 s is served for 298 s more.
    const auto now = std::chrono::steady_clock::now();
    {
        // The lock ends with this block, so a slow question holds up no other lookup. Two requests
        // with the same new token may therefore both ask, and the later Keep replaces the earlier
        // entry.
        std::lock_guard<std::mutex> lock(mMutex);
        if (auto found = kept.Find(token, now))
            return std::move(*found);
    }
    // Beyond a few questions at once the network is too slow to wait for, and one address
    // has only its share of them.
    Value value;
    {
        const Slot slot(*this, address);
        if (!slot) {
            Value unavailable{};
            OwnerOf(unavailable).answer = TokenOwner::Answer::UNAVAILABLE;
            return unavailable;
        }
        value = ask(token);
    }
    const TokenOwner& owner = OwnerOf(value);
    // UNAVAILABLE says nothing of the token, so it is not kept and the next request may ask again.
    if (owner.answer != TokenOwner::Answer::UNAVAILABLE) {
        const bool known = owner.answer == TokenOwner::Answer::OWNER;
        std::lock_guard<std::mutex> lock(mMutex);
        kept.Keep(token, value, now + (known ? keep : mLimits.unknownKept), known, most);
    }
    return value;
}

TokenOwner SocialTokenCheck::Owner(const std::string& token, const std::string& address)
{
    return Cached(mKept, mLimits.kept, mLimits.ownerKept, token, address, [this](const std::string& t) { return Ask(t); });
}

TokenFriends SocialTokenCheck::Friends(const std::string& token, const std::string& address)
{
    // Friend lists change: kept only for the few writes of one start of the game.
    return Cached(mKeptFriends, mLimits.kept / 10, mLimits.unknownKept, token, address,
        [this](const std::string& t) { return AskFriends(t); });
}

std::unique_ptr<httplib::SSLClient> SocialTokenCheck::Client() const
{
    auto client = std::make_unique<httplib::SSLClient>(mHost, mPort);
    if (!mCa.empty())
        client->set_ca_cert_path(mCa.c_str());
    client->enable_server_certificate_verification(true);
    // A question is small: sent at once, not held back for the answer to the last bytes.
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(mLimits.connect);
    client->set_read_timeout(mLimits.read);
    client->set_write_timeout(mLimits.read);
    return client;
}

TokenFriends SocialTokenCheck::AskFriends(const std::string& token) const
{
    const auto connection = Client();
    httplib::SSLClient& client = *connection;
    // The pages come over one connection, not a handshake each.
    client.set_keep_alive(true);
    // A network may page on without end, or slowly: the lookup as a whole is bounded.
    const auto deadline = std::chrono::steady_clock::now() + mLimits.friendsLookup;
    // A failure on a later page returns this, dropping the ids gathered so far rather than passing
    // them off as the list.
    const TokenFriends unavailable{{TokenOwner::Answer::UNAVAILABLE, {}}, {}, false};
    TokenFriends friends;
    std::string path = "me";
    // The friend bound is tested between pages, so the last page is taken whole: 24,950 ids and a
    // page of 100 give 25,050.
    for (int pages = 0; !path.empty() && friends.ids.size() < MOST_FRIENDS; ++pages) {
        if (pages >= mLimits.friendPages)
            return {friends.owner, {}, true};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return unavailable;
        // No wait may outlast the lookup: with 10 s in all and 8.5 s gone, the read time-out falls
        // from 2000 ms to 1500 ms.
        client.set_read_timeout(std::min(mLimits.read, left));
        client.set_write_timeout(std::min(mLimits.read, left));
        httplib::Request request;
        request.method = "POST";
        request.path = "/graph";
        // The network's "next" comes back as path and travels only in this body, so it cannot turn
        // the connection to another host.
        request.body = nlohmann::json({{"path", path}, {"params", {{"access_token", token}}}}).dump();
        request.set_header("Content-Type", "application/json");
        std::string body;
        bool tooLong = false;
        // Returning false aborts the send. The deadline is tested here too, because the read
        // time-out bounds a single wait and not a body that trickles in.
        request.content_receiver = [&](const char* data, std::size_t size, std::uint64_t, std::uint64_t) {
            tooLong = body.size() + size > MOST_PAGE_BYTES;
            if (tooLong || std::chrono::steady_clock::now() >= deadline)
                return false;
            body.append(data, size);
            return true;
        };
        const auto result = client.send(request);
        // Tested before the result, since the aborted send has failed as well and would read as
        // UNAVAILABLE.
        if (tooLong)
            return {friends.owner, {}, true};
        if (!result || result->status >= 500)
            return unavailable;
        if (result->status != 200)
            return {};
        // A page that is not what the network sends is its fault, as no page would be.
        const auto answer = nlohmann::json::parse(body, nullptr, false);
        // The first answer is the player himself with his first page of friends.
        const nlohmann::json* page = &answer;
        if (path == "me") {
            // Unparsable text gives a discarded value, which is no object. Each contains comes
            // before its index, as indexing a const JSON object by a missing key is undefined.
            if (!answer.is_object() || !answer.contains("id") || !answer["id"].is_string() ||
                answer["id"].get_ref<const std::string&>().empty() || !answer.contains("friends"))
                return unavailable;
            friends.owner = {TokenOwner::Answer::OWNER, answer["id"].get<std::string>()};
            page = &answer["friends"];
        }
        if (!page->is_object() || !page->contains("data") || !(*page)["data"].is_array())
            return unavailable;
        for (const auto& entry : (*page)["data"]) {
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string())
                return unavailable;
            friends.ids.push_back(entry["id"].get<std::string>());
        }
        const auto paging = page->find("paging");
        if (paging != page->end() && !paging->is_object())
            return unavailable;
        // Without paging there is nothing to search, so next only takes a placeholder; the later
        // tests check paging first and never dereference it. No "next" leaves path empty, which
        // ends the loop.
        const auto next = paging == page->end() ? paging : paging->find("next");
        if (paging != page->end() && next != paging->end() && !next->is_string())
            return unavailable;
        path = paging != page->end() && next != paging->end() ? next->get<std::string>() : std::string();
    }
    return friends;
}

TokenOwner SocialTokenCheck::Ask(const std::string& token) const
{
    const auto connection = Client();
    httplib::SSLClient& client = *connection;
    // httplib encodes the token into the query, so a character such as & stays part of it.
    const auto result = client.Get("/debug_token", httplib::Params{{"input_token", token}}, httplib::Headers{});
    const TokenOwner unavailable{TokenOwner::Answer::UNAVAILABLE, {}};
    if (!result || result->status >= 500)
        return unavailable;
    // Another status, such as 400, counts as a verdict: the token is UNKNOWN, and Cached keeps
    // that for unknownKept.
    if (result->status != 200)
        return {};
    // A network that answers what it cannot mean is at fault, as one that does not answer:
    // nobody's token is judged by it.
    const auto answer = nlohmann::json::parse(result->body, nullptr, false);
    if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_object())
        return unavailable;
    const auto& data = answer["data"];
    const auto valid = data.find("is_valid");
    if (valid == data.end() || !valid->is_boolean())
        return unavailable;
    // Only a clear false makes the token UNKNOWN; a missing or non-boolean is_valid was
    // UNAVAILABLE above.
    if (!valid->get<bool>())
        return {};
    const auto user = data.find("user_id");
    if (user == data.end() || !user->is_string() || user->get_ref<const std::string&>().empty())
        return unavailable;
    return {TokenOwner::Answer::OWNER, user->get<std::string>()};
}

} // namespace gameserver
