// zestrel-loadtest: simulated players, each with its own credentials, playing level
// start / win / loss sequences against one or more server processes for a fixed time;
// then the stored totals are checked against the writes the servers acknowledged.
//   zestrel-loadtest --ca FILE --port N [--port N ...] --storage LOCATION [--players 200] [--seconds 60]
//                    [--junk-registrations N]
// --junk-registrations: N more clients meanwhile register social players with tokens nobody
// issued, as fast as they are answered; they are not counted in the figures.
#include "Digest.h"
#include "Storage.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// A request that did not get its 200, for the report.
struct Failure {
    double at = 0;    // seconds into the run when it was sent
    double after = 0; // seconds it took to fail
    int player = 0;
    std::string request; // method and path, without the player's id
    int status = 0;      // 0: no answer
    std::string detail;  // the client's error, or the answer's own
};

struct Player {
    int index = 0;
    std::string id;
    std::string secret;
    long long starts = 0, wins = 0, losses = 0; // acknowledged
    long long errors = 0;
    std::vector<double> latencies; // milliseconds
    std::vector<Failure> failures;
    // Requests sent again on a new connection: the server had closed the kept one unread.
    std::vector<Failure> resent;
};

Clock::time_point sStarted = Clock::now();
constexpr int READ_TIMEOUT = 30; // seconds

class Session {
public:
    Session(const std::string& ca, int port, Player& player, int index) : mClient("127.0.0.1", port), mPlayer(player)
    {
        // Each player from an address of its own, as devices are: the server limits
        // connections per address.
        mClient.set_socket_options([index](socket_t sock) {
            sockaddr_in from{};
            from.sin_family = AF_INET;
            from.sin_addr.s_addr = htonl((127u << 24) | (1u << 16) | static_cast<unsigned>(index + 1));
            ::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from);
        });
        mClient.set_ca_cert_path(ca.c_str());
        mClient.enable_server_certificate_verification(true);
        mClient.set_keep_alive(true);
        mClient.set_tcp_nodelay(true);
        mClient.set_read_timeout(READ_TIMEOUT, 0);
    }

    int Send(const std::string& method, const std::string& target, const nlohmann::json& data)
    {
        const std::string body = data.is_null() ? "" : "data=" + httplib::detail::encode_query_param(data.dump());
        auto started = Clock::now();
        bool resent = false;
        for (int attempt = 0; attempt < 2; ++attempt) {
            httplib::Headers headers;
            if (!mNonce.empty()) {
                char nc[16];
                std::snprintf(nc, sizeof nc, "%08x", ++mCount);
                const std::string cnonce = gameserver::RandomHex(8);
                const std::string ha1 = gameserver::Md5Hex(mPlayer.id + ":" + mRealm + ":" + mPlayer.secret);
                const std::string response = gameserver::Md5Hex(ha1 + ":" + mNonce + ":" + nc + ":" + cnonce +
                    ":auth:" + gameserver::Md5Hex(method + ":" + target));
                headers.emplace("Authorization", "Digest username=\"" + mPlayer.id + "\", realm=\"" + mRealm +
                        "\", nonce=\"" + mNonce + "\", uri=\"" + target + "\", qop=auth, nc=" + nc + ", cnonce=\"" +
                        cnonce + "\", response=\"" + response + "\"");
            }
            started = Clock::now();
            const auto result = method == "PUT" ? mClient.Put(target.c_str(), headers, body, "application/json")
                                                : method == "POST" ? mClient.Post(target.c_str(), headers, body, "application/json")
                                                                   : mClient.Get(target.c_str(), headers);
            mPlayer.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            const bool kept = std::exchange(mKept, result && result->get_header_value("Connection") != "close");
            // A server closes a kept connection that waited past its idle time; a request sent
            // onto it as it closes is never read. As browsers and curl do, such a request goes
            // once more on a new connection; had the server applied it, the stored totals
            // below would show it twice.
            const bool dead = result.error() == httplib::Error::Read || result.error() == httplib::Error::Write;
            if (!result && kept && dead && !resent && Clock::now() - started < std::chrono::seconds(READ_TIMEOUT - 5)) {
                Noted(mPlayer.resent, started, method, target, 0, httplib::to_string(result.error()));
                resent = true;
                --attempt;
                continue;
            }
            if (!result)
                return Failed(started, method, target, 0, httplib::to_string(result.error()));
            if (result->status == 401 && attempt == 0) {
                const auto parameters = gameserver::DigestAuth::Parse(result->get_header_value("WWW-Authenticate"));
                if (!parameters)
                    return Failed(started, method, target, 401, "no usable challenge");
                mNonce = parameters->at("nonce");
                mRealm = parameters->at("realm");
                mCount = 0;
                continue;
            }
            if (method == "POST" && result->status == 200)
                mLastBody = result->body;
            if (result->status != 200)
                return Failed(started, method, target, result->status, result->body.substr(0, 200));
            return result->status;
        }
        return Failed(started, method, target, 401, "refused again after its challenge");
    }
    const std::string& LastBody() const { return mLastBody; }

private:
    int Failed(Clock::time_point started, const std::string& method, const std::string& target, int status,
        std::string detail)
    {
        Noted(mPlayer.failures, started, method, target, status, std::move(detail));
        return status;
    }
    void Noted(std::vector<Failure>& list, Clock::time_point started, const std::string& method,
        const std::string& target, int status, std::string detail) const
    {
        std::string request = method + " " + target.substr(0, target.find('?'));
        if (const auto own = request.find(mPlayer.id); own != std::string::npos)
            request.replace(own, mPlayer.id.size(), "ID");
        list.push_back({std::chrono::duration<double>(started - sStarted).count(),
            std::chrono::duration<double>(Clock::now() - started).count(), mPlayer.index, std::move(request), status,
            std::move(detail)});
    }

    httplib::SSLClient mClient;
    Player& mPlayer;
    std::string mNonce, mRealm, mLastBody;
    int mCount = 0;
    bool mKept = false; // the next request goes on a connection an earlier one kept open
};

double Percentile(std::vector<double>& values, double p)
{
    if (values.empty())
        return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(index), values.end());
    return values[index];
}

} // namespace

int main(int argc, char** argv)
{
    std::string ca, storageLocation;
    std::vector<int> ports;
    int players = 200;
    int junk = 0;
    double seconds = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--ca")
            ca = argv[i + 1];
        else if (arg == "--port")
            ports.push_back(std::stoi(argv[i + 1]));
        else if (arg == "--storage")
            storageLocation = argv[i + 1];
        else if (arg == "--players")
            players = std::stoi(argv[i + 1]);
        else if (arg == "--seconds")
            seconds = std::stod(argv[i + 1]);
        else if (arg == "--junk-registrations")
            junk = std::stoi(argv[i + 1]);
    }
    if (ca.empty() || ports.empty() || storageLocation.empty()) {
        std::cerr << "usage: zestrel-loadtest --ca FILE --port N [--port N ...] --storage LOCATION [--players N] [--seconds S]\n";
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    const std::string run = std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 100000000);
    std::vector<Player> all(static_cast<std::size_t>(players));
    sStarted = Clock::now();
    std::atomic<int> failedRegistrations{0};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (int p = 0; p < players; ++p)
        threads.emplace_back([&, p] {
            Player& player = all[static_cast<std::size_t>(p)];
            player.index = p;
            player.id = "-" + run + std::to_string(100000 + p);
            Session session(ca, ports[static_cast<std::size_t>(p) % ports.size()], player, p);
            if (session.Send("POST", "/v0.3/user/register?format=json", {{"userId", player.id}}) != 200) {
                ++failedRegistrations;
                return;
            }
            player.secret = nlohmann::json::parse(session.LastBody())["properties"]["secret"];
            std::mt19937 random(static_cast<unsigned>(p));
            const std::string base = "/v0.3/user/" + player.id + "/";
            for (int level = 1; Clock::now() < deadline; ++level) {
                const std::string n = std::to_string(level % 120 + 1);
                const int start = session.Send("PUT", base + "levels/" + n + "/start/?format=json", nullptr);
                start == 200 ? ++player.starts : ++player.errors;
                if (session.Send("PUT", base + "?format=json", {{"timeact", level}}) != 200)
                    ++player.errors;
                if (random() % 2) {
                    const int status = session.Send("PUT", base + "levels/" + n + "/win/?format=json",
                        {{"score", 1000 + level}, {"earned", 1 + level % 3}, {"time", 1}, {"platform", "android"}});
                    status == 200 ? ++player.wins : ++player.errors;
                } else {
                    const int status = session.Send("PUT", base + "levels/" + n + "/loss/?format=json",
                        {{"score", level}, {"earned", 0}, {"exitStatus", "no_moves"}});
                    status == 200 ? ++player.losses : ++player.errors;
                }
                if (level % 10 == 0 && session.Send("GET", base + "?format=json", nullptr) != 200)
                    ++player.errors;
            }
        });
    std::atomic<long long> junkSent{0}, junkRefused{0};
    for (int j = 0; j < junk; ++j)
        threads.emplace_back([&, j] {
            httplib::SSLClient client("127.0.0.1", ports[static_cast<std::size_t>(j) % ports.size()]);
            client.set_ca_cert_path(ca.c_str());
            client.enable_server_certificate_verification(true);
            client.set_read_timeout(30, 0);
            for (long long n = 0; Clock::now() < deadline; ++n) {
                const auto result = client.Post(("/v0.3/user/" + std::to_string(900000 + j) + "/?format=json").c_str(),
                    httplib::Headers{{"AccessToken", "junk-" + run + "-" + std::to_string(j) + "-" + std::to_string(n)}},
                    "data=%7B%7D", "application/x-www-form-urlencoded");
                ++junkSent;
                junkRefused += result && result->status >= 400;
            }
        });
    for (auto& thread : threads)
        thread.join();
    if (junk > 0)
        std::printf("junk registrations %lld, refused %lld\n", junkSent.load(), junkRefused.load());

    long long starts = 0, wins = 0, losses = 0, errors = failedRegistrations;
    std::vector<double> latencies;
    for (Player& player : all) {
        starts += player.starts;
        wins += player.wins;
        losses += player.losses;
        errors += player.errors;
        latencies.insert(latencies.end(), player.latencies.begin(), player.latencies.end());
    }
    // What the database holds for these players, against what was acknowledged.
    long long storedStarts = 0, storedWins = 0, storedLosses = 0;
    auto storage = gameserver::Storage::Open(storageLocation, 1);
    storage->Run([&](gameserver::SqlTransaction& tx) {
        const auto rows = tx.Exec("SELECT COALESCE(SUM(starts), 0), COALESCE(SUM(wins), 0), COALESCE(SUM(losses), 0) FROM"
                                  " level_counts WHERE user_id LIKE $1",
            {std::string("-" + run + "%")});
        storedStarts = rows.at(0).Int(0);
        storedWins = rows.at(0).Int(1);
        storedLosses = rows.at(0).Int(2);
    });
    // Every request that failed, with its status: none may fail but for a documented limit.
    const auto report = [&all](const char* title, std::vector<Failure> Player::*list) {
        std::vector<Failure> failures;
        for (const Player& player : all)
            failures.insert(failures.end(), (player.*list).begin(), (player.*list).end());
        std::sort(failures.begin(), failures.end(), [](const Failure& a, const Failure& b) { return a.at < b.at; });
        std::map<std::string, long long> byStatus;
        for (const Failure& failure : failures)
            ++byStatus[std::to_string(failure.status) + (failure.status == 0 ? " (" + failure.detail + ")" : "")];
        std::printf("%s %zu", title, failures.size());
        for (const auto& [status, count] : byStatus)
            std::printf(", status %s: %lld", status.c_str(), count);
        std::printf("\n");
        constexpr std::size_t SHOWN = 200;
        for (std::size_t i = 0; i < failures.size() && i < SHOWN; ++i)
            std::printf("  %8.3f s  player %d  %s  %d after %.3f s  %s\n", failures[i].at, failures[i].player,
                failures[i].request.c_str(), failures[i].status, failures[i].after, failures[i].detail.c_str());
        if (failures.size() > SHOWN)
            std::printf("  ... and %zu more\n", failures.size() - SHOWN);
    };
    report("sent again after the server closed their kept connection unread", &Player::resent);
    report("failed requests", &Player::failures);
    const double requests = static_cast<double>(latencies.size());
    std::printf("players %d, servers %zu, %.0f s: %.0f requests, %.0f req/s, p50 %.2f ms, p99 %.2f ms, errors %lld\n",
        players, ports.size(), seconds, requests, requests / seconds, Percentile(latencies, 0.5),
        Percentile(latencies, 0.99), errors);
    std::printf("acknowledged starts/wins/losses %lld/%lld/%lld, stored %lld/%lld/%lld\n", starts, wins, losses,
        storedStarts, storedWins, storedLosses);
    const bool exact = starts == storedStarts && wins == storedWins && losses == storedLosses;
    std::printf("%s\n", exact && errors == 0 ? "totals match, no errors" : "MISMATCH OR ERRORS");
    return exact && errors == 0 ? 0 : 1;
}
