/*
 * Starts the game server on a chosen storage and talks to it as a client that answers HTTP digest
 * challenges. The backend's name becomes a storage location, which Start hands to the program and
 * Query reads directly when it is SQLite. A client learns its nonce and realm from a 401, signs
 * the request and sends it again, then keeps both for later requests. The server must be started
 * before a client sends, as its port is known only then.
 */
#include "ServerProcess.h"

#include "Digest.h"

#include <cstdlib>
#include <stdexcept>

namespace servertest {

// A backend other than "sqlite" means PostgreSQL, where the folder plays no part. An unset or
// empty variable gives an empty string, on which the fixture skips the test.
std::string ServerProcess::StorageFor(const std::string& backend, const std::string& folder)
{
    if (backend == "sqlite")
        return "sqlite:" + folder + "/server.db";
    const char* uri = std::getenv("ZESTREL_TEST_POSTGRES");
    return uri && *uri ? std::string(uri) : std::string();
}

ServerProcess::ServerProcess(const std::string& name, const std::string& backend, std::vector<std::string> extra)
    : ProgramProcess(ZESTREL_SERVER_BINARY, std::string(ZESTREL_SERVER_TEST_DIR) + "/" + name + "-" + backend,
          "server.log"),
      mExtra(std::move(extra))
{
    mStorage = StorageFor(backend, Folder());
}

std::vector<std::vector<std::string>> ServerProcess::Query(const std::string& sql, const std::vector<std::string>& params) const
{
    const std::string prefix = "sqlite:";
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (mStorage.rfind(prefix, 0) != 0)
        throw std::runtime_error("records can be read here only from a server kept in SQLite, not " + mStorage);
    return QuerySqlite(mStorage.substr(prefix.size()), sql, params);
}

void ServerProcess::Start()
{
    std::vector<std::string> after = {"--storage", mStorage, "--threads", "32"};
    after.insert(after.end(), mExtra.begin(), mExtra.end());
    Launch({}, after, STARTUP_TRIES);
}

DigestClient::DigestClient(const ServerProcess& server, std::string user, std::string secret)
    : mServer(&server), mUser(std::move(user)), mSecret(std::move(secret))
{
}

httplib::Result DigestClient::Raw(const std::string& method, const std::string& target, const std::string& body,
    const httplib::Headers& headers)
{
    // Each request opens its own connection and asks for the port anew, so the ServerProcess must
    // outlive its clients.
    httplib::SSLClient client("127.0.0.1", mServer->Port());
    client.set_ca_cert_path(mServer->CertificatePath().c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(20, 0);
    // GET and OPTIONS leave the body out; a method not named here goes out as DELETE.
    if (method == "GET")
        return client.Get(target.c_str(), headers);
    if (method == "PUT")
        return client.Put(target.c_str(), headers, body, "application/json");
    if (method == "POST")
        return client.Post(target.c_str(), headers, body, "application/json");
    if (method == "OPTIONS")
        return client.Options(target.c_str(), headers);
    return client.Delete(target.c_str(), headers, body, "application/json");
}

Answer DigestClient::Send(const std::string& method, const std::string& target, const nlohmann::json& data,
    const httplib::Headers& extra)
{
    return SendText(method, target, data.is_null() ? std::string() : data.dump(), extra);
}

Answer DigestClient::SendText(const std::string& method, const std::string& target, const std::string& text,
    const httplib::Headers& extra)
{
    // The JSON travels percent-encoded as a form field: {"a":1} becomes data=%7B%22a%22%3A1%7D.
    const std::string body = text.empty() ? std::string() : "data=" + httplib::detail::encode_query_param(text);
    for (int attempt = 0; attempt < 2; ++attempt) {
        httplib::Headers headers = extra;
        // Without a nonce the request goes out unsigned to fetch a challenge. A client without a
        // user never signs.
        if (!mNonce.empty() && !mUser.empty()) {
            char nc[16];
            // The count is eight hex digits and rises with each request under one nonce: the first
            // is 00000001, the tenth 0000000a.
            std::snprintf(nc, sizeof nc, "%08x", ++mCount);
            const std::string cnonce = gameserver::RandomHex(8);
            const std::string ha1 = gameserver::Md5Hex(mUser + ":" + mRealm + ":" + mSecret);
            // The hash covers the target with its query, so the uri field below must repeat
            // exactly the same string.
            const std::string ha2 = gameserver::Md5Hex(method + ":" + target);
            const std::string response =
                gameserver::Md5Hex(ha1 + ":" + mNonce + ":" + nc + ":" + cnonce + ":auth:" + ha2);
            headers.emplace("Authorization", "Digest username=\"" + mUser + "\", realm=\"" + mRealm + "\", nonce=\"" +
                    mNonce + "\", uri=\"" + target + "\", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce +
                    "\", response=\"" + response + "\", opaque=\"\"");
        }
        auto result = Raw(method, target, body, headers);
        if (!result)
            return Answer{0, nullptr, {}};
        Answer answer{result->status, nlohmann::json::parse(result->body, nullptr, false),
            result->get_header_value("WWW-Authenticate")};
        // Only the first 401 is answered, whether no nonce was sent or the kept one was refused. A
        // second one, as after a wrong secret, goes back to the caller.
        if (answer.status == 401 && attempt == 0 && !answer.authenticate.empty() && !mUser.empty()) {
            const auto parameters = gameserver::DigestAuth::Parse(answer.authenticate);
            mNonce = parameters->at("nonce");
            mRealm = parameters->at("realm");
            // The count belongs to the nonce, so a new nonce starts again at 1.
            mCount = 0;
            continue;
        }
        return answer;
    }
    return Answer{};
}

DigestClient DigestClient::Guest(const ServerProcess& server, const std::string& id)
{
    // Registration needs no secret, so a client without a user sends it. The client returned has
    // no nonce yet, and its first signed request costs two round trips.
    DigestClient anonymous(server);
    const Answer answer = anonymous.Send("POST", "/v0.3/user/register?format=json", {{"userId", id}});
    if (answer.status != 200)
        throw std::runtime_error("registration of " + id + " answered " + std::to_string(answer.status));
    return DigestClient(server, id, answer.body["properties"]["secret"].get<std::string>());
}

} // namespace servertest
