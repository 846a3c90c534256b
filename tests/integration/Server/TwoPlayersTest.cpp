// Two players on one machine, each in a game process of their own with their own device
// records, against one game server and one social-network stand-in: a life sent and taken,
// help with a chapter asked and given, a score beaten. Every step is checked in both
// servers' records, not only in what the players' games report.
#include "Common/GameOptions/DeviceData.h"
#include "Common/GameOptions/GamePlayParameters.h"
#include "Common/GameOptions/StartParams.h"
#include "Common/PopupLibrary/Social/InboxPopup.h"
#include "Common/PopupLibrary/Social/InvitePopup.h"
#include "Common/Constants/ExitLevelReason.h"
#include "Common/GameOptions/ExitLevelParams/ExitLevelParams.h"
#include "Common/GameOptions/MenuParameters.h"
#include "Common/PopupLibrary/FriendBeatenParams.h"
#include "Controllers/GameFlow.h"
#include "Model/GameDates.h"
#include "Server/HTTPDigestMobile.h"
#include "Server/Server.h"
#include "Server/facebook/FacebookEvent.h"
#include "Server/facebook/FacebookMobile.h"
#include "Server/facebook/SocialExtensionHttps.h"
#include "ZestrelGame.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/StorageDirectories.h"
#include "support/PollUntil.h"

#include "ServerProcess.h"
#include "SocialProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>

// Runs one test binary in two roles. The two-player test starts the servers and, through
// PlayerProcess, starts its own program twice more with a filter that picks OnePlayersGameProcess;
// the environment tells each child its folder, servers and account. There a PlayersGame carries
// out one command a line from stdin and answers with a "REPLY " line on stdout. Separate processes
// are needed because the model and the settings are singletons, one set to a process. The parent
// compares the answers with both servers' records and ends a child by closing its stdin.
extern char** environ;

using nlohmann::json;
using testsupport::pollFor;
using testsupport::pollUntil;

namespace {

// Carries the player's folder and also chooses the role: a process in which it is missing or empty
// skips the child's test.
constexpr const char* ROLE = "ZESTREL_TWO_PLAYERS_FOLDER";

// getenv gives null for an unset name, which a std::string must not be built from; unset and empty
// therefore read alike.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// ---- One player's game, in its own process: commands on stdin, "REPLY ..." lines out.

class PlayersGame {
public:
    // Sets up a game from the environment alone, before the first command. The storage folder
    // comes first, so that whatever is kept afterwards lands in this player's own folder.
    PlayersGame()
    {
        engine::StorageDirectories::setApplicationStorageDirectory(Env(ROLE));
        ZestrelGame::ResetForTests();
        ZestrelGame::SetIsMobile(true);
        StartParams::Init({});
        StartParams::RestUrl(Env("ZESTREL_SERVER_URL"));
        engine::HttpClient::shared()->setCertificateAuthorities(Env("ZESTREL_SERVER_CA"));
        // A new process has its own digest state; the challenge and its count are still cleared
        // together, as they belong to each other.
        HTTPDigestMobile::StoredChallenge().clear();
        HTTPDigestMobile::NonceCount() = 0;
        Server::user_data_retrieved_once() = false;
        GameDates::getInstance()->device_registered = true;
        // What the root holds for the level screen.
        ZestrelGame::Slots().gamePlayParameters = std::make_shared<GamePlayParameters>();
    }

    // Turns one command line into one reply that begins with "ok" or "fail". Login has to come
    // first, since the later commands work with the bridge and the user it leaves behind.
    std::string Run(const std::string& line)
    {
        std::istringstream words(line);
        std::string command;
        words >> command;
        auto& model = *GameDates::getInstance();
        if (command == "login")
            return LogIn() ? "ok " + model.user->user_id : "fail login";
        if (command == "send-life" || command == "ask-help") {
            std::string to;
            words >> to;
            // Both commands are the same request on the network; only the text and the popup
            // handler that follows a confirmation differ.
            const bool life = command == "send-life";
            bool sent = false;
            mBridge->commonAppRequest({to}, life ? "a life for you" : "help me with my chapter",
                [&sent, life](const AppRequestHandlerData& data) {
                    life ? InvitePopup::lifeGiftSent(data, [](bool) {}) : InvitePopup::unlockRequestSent(data, [](bool) {});
                    sent = true;
                },
                std::make_shared<json>(json{{"user_ids", {to}}}));
            // "ok" means that the dialog was confirmed and the popup's handler called. The game
            // server may not have the gift or the request yet, so the test polls its rows
            // afterwards.
            return pollUntil([&] { return sent; }, 10) ? "ok" : "fail not confirmed";
        }
        if (command == "accept-life") {
            if (!ReadInbox())
                return "fail inbox";
            // Takes the first gift that is a life; other kinds in the inbox are passed over.
            const auto gift = std::find_if(model.inbox_gifts.begin(), model.inbox_gifts.end(),
                [](const Gift& g) { return g.type == "life"; });
            if (gift == model.inbox_gifts.end())
                return "fail no life gift";
            const int before = model.user->life;
            int accepted = -1;
            model.acceptLifeGift(gift->id, [&accepted](bool ok) { accepted = ok ? 1 : 0; });
            // Two different failures end here: no answer within ten seconds, which leaves -1, and
            // a refusal, which sets 0.
            if (!pollUntil([&] { return accepted >= 0; }, 10) || accepted != 1)
                return "fail not accepted";
            // Read back from the device's record and not from the model, to show that the new
            // count was also kept. A record without lives gives -1.
            const json device = DeviceData::getObject(DeviceData::USER_INFO_SHARED_OBJECT + model.user->user_id);
            // The reply holds the giver, the lives before and after, and the lives on the device,
            // for instance "ok <ann's id> 3 4 4".
            return "ok " + gift->from + " " + std::to_string(before) + " " + std::to_string(model.user->life) + " "
                + device["properties"].value("lives", json(-1)).dump();
        }
        if (command == "lives") {
            int lives = 0;
            words >> lives;
            // Sets the count outright instead of adding to it. The reply does not wait for the
            // server, so the test polls for the stored value.
            model.user->life = lives;
            model.saveLife();
            return "ok";
        }
        if (command == "answer-help") {
            if (!ReadInbox())
                return "fail inbox";
            const auto request = std::find_if(model.inbox_requests.begin(), model.inbox_requests.end(),
                [](const Request& r) { return r.type == "unlock"; });
            if (request == model.inbox_requests.end())
                return "fail no help request";
            bool sent = false;
            // The answer travels as a network request back to the one who asked. Only its
            // confirmation passes the entry's id on to the inbox popup's handler, which grants the
            // help.
            mBridge->commonAppRequest({request->from}, "here is your help",
                [&sent](const AppRequestHandlerData& data) {
                    InboxPopup::enableRequests(data, [](bool) {});
                    sent = true;
                },
                std::make_shared<json>(json{{"requests_ids", {request->id}}}));
            return pollUntil([&] { return sent; }, 10) ? "ok " + request->from : "fail not confirmed";
        }
        if (command == "gate") {
            // An inbox that was read is not enough: the helpers get up to ten seconds more to
            // appear in the model.
            if (!ReadInbox() || !pollUntil([&] { return !model.unlocks.empty(); }, 10))
                return "fail no helper";
            std::string helpers;
            for (const std::string& id : model.unlocks)
                helpers += (helpers.empty() ? "" : ",") + id;
            return "ok " + helpers;
        }
        if (command == "win") {
            int level = 0;
            double score = 0;
            // "win 1 4500" reads as level 1 with 4500 points.
            words >> level >> score;
            return Win(level, score);
        }
        if (command == "strip") {
            int level = 0;
            std::size_t players = 0;
            // The second number is how many players the strip must show before it counts as
            // complete.
            words >> level >> players;
            return Strip(level, players);
        }
        return "fail unknown command " + command;
    }

private:
    // Waits for whichever comes first, the failure event or a finished load, so a refused login
    // replies at once. The progress callback is removed afterwards because it refers to a local
    // variable.
    bool LogIn()
    {
        SocialExtensionHttps::Settings settings{Env("ZESTREL_SOCIAL_URL"), Env("ZESTREL_SOCIAL_CA"),
            Env("ZESTREL_SOCIAL_LOGIN"), Env("ZESTREL_SOCIAL_PASSWORD")};
        mBridge = FacebookMobile::Create(SocialExtensionHttps::Create(settings), false);
        bool failed = false;
        mBridge->addEventListener(FacebookEvent::LOG_IN_FAILED_EVENT, [&failed](engine::Event&) { failed = true; });
        double ratio = 0;
        auto& model = *GameDates::getInstance();
        model.CallbackOnProgress([&ratio](double r) { ratio = r; });
        mBridge->init("", "debug");
        const bool done = pollUntil([&] { return failed || ratio == 1.0; }, 20);
        model.CallbackOnProgress(nullptr);
        return done && !failed && model.user != nullptr;
    }

    // Asks for the inbox anew and waits for the answer; the entries are then in the model's inbox
    // lists. False means that ten seconds passed without it.
    bool ReadInbox()
    {
        bool listed = false;
        GameDates::getInstance()->getInbox([&listed] { listed = true; }, nullptr);
        return pollUntil([&] { return listed; }, 10);
    }

    // The level's end as the level screen hands it over: the game's own exit steps record
    // the score and work out the beaten friends.
    std::string Win(int level, double score)
    {
        auto& model = *GameDates::getInstance();
        // The friends' scores of the level, as the level popups have them before play.
        model.getFriendsPlayedOnLevel(level);
        // The friends' scores come over the network and only while the game polls. Leaving the
        // level compares against what has arrived, so this second must come before it.
        pollFor(1.0);
        model.enterLevel(level);
        // The exit steps get no level number from this method; they find the level in the shared
        // play parameters, set here.
        ZestrelGame::GamePlayParametersInstance()->CurrentLevelNum(level);
        // The map's state, where the exit steps leave the beaten friends for the arrival.
        ZestrelGame::Slots().menuParameters = std::make_shared<MenuParameters>();
        // Stands for a won level: the reason, the score and three stars are what the level screen
        // would have handed over.
        auto record = std::make_shared<ExitLevelParams>();
        record->reason(ExitLevelReason::SUCCESS);
        record->score_earned(score);
        record->stars_earned(3);
        GameFlow flow;
        flow.ExitLevel(record, true);
        // Gives the requests started by the exit time to move before the reply is sent.
        pollFor(1.0);
        std::string beaten;
        if (const auto menu = ZestrelGame::MenuParametersInstance(); menu && menu->FriendBeatenParams())
            for (const auto& entry : menu->FriendBeatenParams()->friends)
                beaten += (beaten.empty() ? "" : ",") + entry.user_id;
        // A lone "-" stands for no one beaten, so the reply keeps a second word in either case.
        return "ok " + (beaten.empty() ? std::string("-") : beaten);
    }

    // The level popups' friends strip: the level's scores, highest first.
    std::string Strip(int level, std::size_t players)
    {
        auto& model = *GameDates::getInstance();
        std::vector<LevelFriendScore> entries;
        // The first call of a round asks for the scores and the second reads what half a second
        // brought in. Clearing the model's scores each time makes the next round ask again instead
        // of returning an earlier, incomplete answer.
        const bool got = pollUntil([&] {
            model.high_scores.clear();
            entries = model.getFriendsPlayedOnLevel(level);
            pollFor(0.5);
            entries = model.getFriendsPlayedOnLevel(level);
            return entries.size() >= players;
        }, 15);
        if (!got)
            return "fail " + std::to_string(entries.size()) + " entries";
        // Sorts by points downwards, 4500 before 1200; players with equal points stay in the order
        // the model gave them.
        std::stable_sort(entries.begin(), entries.end(),
            [](const LevelFriendScore& a, const LevelFriendScore& b) { return a.points > b.points; });
        std::string strip;
        // The points are a floating-point number; without the cast to a whole number 4500 would be
        // written as 4500.000000.
        for (const auto& entry : entries)
            strip += (strip.empty() ? "" : ",") + entry.uid + ":" + std::to_string(static_cast<long long>(entry.points));
        return "ok " + strip;
    }

    // Kept between commands, because the requests after the login go through the same bridge.
    std::shared_ptr<FacebookMobile> mBridge;
};

// ---- The test's side: one child process a player.

class PlayerProcess {
public:
    PlayerProcess(const std::string& folder, const std::vector<std::string>& environment)
    {
        // A game that ends early must fail the test, not end it with SIGPIPE.
        std::signal(SIGPIPE, SIG_IGN);
        // Of each pair, index 0 is read from and index 1 written to. The child reads commands[0]
        // and writes replies[1]; the test keeps the other two ends.
        int commands[2];
        int replies[2];
        // Close-on-exec: the other player's game must not hold this one's pipes open.
        if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(replies, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        std::vector<std::string> env;
        // The child gets the whole environment of the test, with the player's own values added
        // behind it.
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back(std::string(ROLE) + "=" + folder);
        env.insert(env.end(), environment.begin(), environment.end());
        // Resolved before the fork, so that the child starts exactly the program that is running
        // now.
        const std::string self = std::filesystem::read_symlink("/proc/self/exe");
        // In the child, dup2 puts the two pipe ends onto stdin and stdout. Those copies do not
        // inherit close-on-exec, so they survive execve while the original pipe ends close.
        mPid = ::fork();
        if (mPid == 0) {
            ::dup2(commands[0], 0);
            ::dup2(replies[1], 1);
            ::close(commands[1]);
            ::close(replies[0]);
            // The filter limits the child to the test that plays a game; without it the child
            // would run the two-player test as well and start children of its own.
            std::vector<char*> argv = {const_cast<char*>(self.c_str()),
                const_cast<char*>("--gtest_filter=TwoPlayersTest.OnePlayersGameProcess")};
            argv.push_back(nullptr);
            // execve wants arrays of pointers that end in null. The pointers lead into the strings
            // of env, which must stay unchanged until the call; _exit is reached only if the call
            // fails.
            std::vector<char*> envp;
            for (auto& e : env)
                envp.push_back(e.data());
            envp.push_back(nullptr);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(commands[0]);
        ::close(replies[1]);
        // The test has closed its copies of the child's ends, so a read here reports the end of
        // output as soon as the game is gone.
        mIn = commands[1];
        mOut = replies[0];
    }
    // Also cleans up after a test that stopped half-way. After Quit() both the pid and the command
    // pipe are -1 and are passed over; otherwise the game is told to end and is waited for, so it
    // does not stay behind as a zombie.
    ~PlayerProcess()
    {
        if (mIn >= 0)
            ::close(mIn);
        if (mPid > 0) {
            ::kill(mPid, SIGTERM);
            ::waitpid(mPid, nullptr, 0);
        }
        ::close(mOut);
    }

    // Returns without waiting for the answer, which lets the test set both games to work at the
    // same time. With SIGPIPE ignored, writing to a game that has ended returns an error, and that
    // becomes the exception.
    void Send(const std::string& command)
    {
        const std::string line = command + "\n";
        if (::write(mIn, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            throw std::runtime_error("the player's game is gone");
    }
    // The game's answer to the last command, or "fail ..." after a minute without one.
    std::string Reply()
    {
        for (;;) {
            // Complete lines already in the buffer are used before any more is read, as one read
            // can bring several.
            const auto end = mBuffer.find('\n');
            if (end != std::string::npos) {
                const std::string line = mBuffer.substr(0, end);
                mBuffer.erase(0, end + 1);
                // "REPLY ok" is returned as "ok". Other lines, such as the test framework's own
                // output, go into the log that failed checks print.
                if (line.rfind("REPLY ", 0) == 0)
                    return line.substr(6);
                mLog += line + "\n";
                continue;
            }
            // The minute starts again with each piece of output, so it limits silence and not the
            // whole time of a command.
            pollfd wait{mOut, POLLIN, 0};
            if (::poll(&wait, 1, 60000) <= 0)
                return "fail no answer";
            char chunk[4096];
            const ssize_t n = ::read(mOut, chunk, sizeof chunk);
            // Zero bytes means that the game has closed its output, which happens when its process
            // ends.
            if (n <= 0)
                return "fail the game ended";
            // A piece may stop in the middle of a line; the rest stays in the buffer for the next
            // round or the next call.
            mBuffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // Suits one command at a time: a reply still waiting from an earlier Send() would be taken for
    // this one's.
    std::string Ask(const std::string& command)
    {
        Send(command);
        return Reply();
    }
    // Ends the game; its exit status.
    int Quit()
    {
        ::close(mIn);
        // Marks the pipe as closed, so that the destructor does not close the same number again.
        mIn = -1;
        char chunk[4096];
        ssize_t n;
        // Closing stdin ends the game's loop. The output is read to its end before waiting for the
        // process, because a game blocked on a full pipe could never exit.
        while ((n = ::read(mOut, chunk, sizeof chunk)) > 0)
            mLog.append(chunk, static_cast<std::size_t>(n));
        int status = 0;
        ::waitpid(mPid, &status, 0);
        mPid = -1;
        // A game ended by a signal has no exit status of its own; 128 stands for it, so a
        // comparison with 0 fails.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    const std::string& Log() const { return mLog; }

private:
    // -1 means no process to wait for, and for the two below no open pipe.
    pid_t mPid = -1;
    int mIn = -1;
    int mOut = -1;
    std::string mBuffer;
    std::string mLog;
};

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// The child's whole program: reads commands, lets the game answer them in order, and leaves when
// stdin closes. In an ordinary test run it is skipped.
TEST(TwoPlayersTest, OnePlayersGameProcess)
{
    if (Env(ROLE).empty())
        GTEST_SKIP() << "runs only as one player's game, started by the two-player test";
    PlayersGame game;
    // The game keeps running between commands: its requests move only while it polls.
    std::string buffer;
    for (;;) {
        pollfd input{0, POLLIN, 0};
        // A timeout of zero only looks for input. A blocking wait would stop the game's own
        // requests until the next command came.
        if (::poll(&input, 1, 0) > 0) {
            char chunk[1024];
            const ssize_t n = ::read(0, chunk, sizeof chunk);
            if (n <= 0)
                break;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        // Several commands may have come in one read and are answered in turn; an unfinished line
        // waits for its rest.
        for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
            const std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            const std::string reply = game.Run(line);
            std::printf("REPLY %s\n", reply.c_str());
            // Stdout is a pipe here and would be buffered in large blocks; without the flush the
            // test could wait for a reply that has not left the process.
            std::fflush(stdout);
        }
        pollFor(0.02);
    }
    // Requests still under way get half a second more to reach the servers before the process
    // ends.
    pollFor(0.5);
}

TEST(TwoPlayersTest, TwoGamesShareALifeHelpWithAChapterAndAScore)
{
    const std::string name = "two-players";
    const std::string folder = std::string(ZESTREL_TEST_OUTPUT_DIR) + "/" + name;
    std::filesystem::remove_all(folder);
    servertest::SocialProcess social(name);
    social.Start();
    servertest::ServerProcess server(name, "sqlite", {"--social-url", social.Url(), "--social-ca", social.CertificatePath()});
    server.Start();
    const std::string ann = social.Command({"add-account", "--plays", "ann", "pw-ann-1", "Ann"});
    const std::string bob = social.Command({"add-account", "--plays", "bob", "pw-bob-1", "Bob"});
    social.Command({"befriend", "ann", "bob"});
    const auto rows = [&server](const std::string& sql, const std::vector<std::string>& params) {
        return server.Query(sql, params);
    };
    // An unknown player gives an empty string, which differs from a player who has "0" lives.
    const auto lives = [&rows](const std::string& id) {
        const auto found = rows("SELECT lives FROM users WHERE user_id = $1", {id});
        return found.empty() ? std::string() : found[0][0];
    };
    const std::vector<std::string> common = {"ZESTREL_SERVER_URL=" + server.Url(),
        "ZESTREL_SERVER_CA=" + server.CertificatePath(), "ZESTREL_SOCIAL_URL=" + social.Url(),
        "ZESTREL_SOCIAL_CA=" + social.CertificatePath()};
    // Copies the common values before adding the account, so neither player's login and password
    // end up in the other's environment.
    auto with = [&common](const std::string& login, const std::string& password) {
        auto env = common;
        env.push_back("ZESTREL_SOCIAL_LOGIN=" + login);
        env.push_back("ZESTREL_SOCIAL_PASSWORD=" + password);
        return env;
    };
    PlayerProcess a(folder + "/ann", with("ann", "pw-ann-1"));
    PlayerProcess b(folder + "/bob", with("bob", "pw-bob-1"));

    // Both log in at once, each through the stand-in's login and the game server's load.
    a.Send("login");
    // Both commands are out before the first reply is read; with Ask() the second login would
    // begin only after the first had finished.
    b.Send("login");
    ASSERT_EQ(a.Reply(), "ok " + ann) << a.Log();
    ASSERT_EQ(b.Reply(), "ok " + bob) << b.Log();
    ASSERT_EQ(b.Ask("lives 3"), "ok");
    // The gift below must find three lives on the server, so that the four afterwards is three and
    // one.
    ASSERT_TRUE(pollUntil([&] { return lives(bob) == "3"; }, 10));

    // Ann sends Bob a life: a request on the network, a gift in Bob's inbox on the server.
    ASSERT_EQ(a.Ask("send-life " + bob), "ok") << a.Log();
    // Checked without polling: the reply "ok" followed the confirmation, and by then the network
    // has the request. The gift on the game server is sent only after that and is polled for.
    EXPECT_EQ(social.Query("SELECT from_user FROM app_requests WHERE to_user = $1", {bob}),
        (std::vector<std::vector<std::string>>{{ann}}));
    ASSERT_TRUE(pollUntil([&] {
        return rows("SELECT from_user, type, state FROM inbox WHERE to_user = $1 AND kind = 'gift'", {bob}).size() == 1;
    }, 10));
    EXPECT_EQ(rows("SELECT from_user, state FROM inbox WHERE to_user = $1 AND kind = 'gift'", {bob}),
        (std::vector<std::vector<std::string>>{{ann, "new"}}));

    // Bob takes it from his inbox: one more life on the server and on his device.
    const auto taken = Words(b.Ask("accept-life"));
    // An accepted life has five words: ok, the giver, lives before, lives after, lives on the
    // device. The failure replies are shorter, as "fail no life gift" with four, and stop the test
    // before taken is indexed.
    ASSERT_EQ(taken.size(), 5u) << b.Log();
    EXPECT_EQ(taken[1], ann);
    EXPECT_EQ(taken[2], "3");
    EXPECT_EQ(taken[3], "4");
    EXPECT_EQ(taken[4], "4") << "Bob's device record";
    EXPECT_TRUE(pollUntil([&] { return lives(bob) == "4"; }, 10));
    // Only "new" is ruled out; what the server calls a gift that was taken is not fixed here.
    EXPECT_NE(rows("SELECT state FROM inbox WHERE to_user = $1 AND kind = 'gift'", {bob}).at(0).at(0), "new");
    EXPECT_EQ(a.Ask("accept-life"), "fail no life gift") << "Ann's inbox has nothing of it";

    // Bob asks Ann for help with his chapter, and Ann helps: Bob's gate shows her.
    ASSERT_EQ(b.Ask("ask-help " + ann), "ok") << b.Log();
    EXPECT_EQ(social.Query("SELECT from_user FROM app_requests WHERE to_user = $1", {ann}),
        (std::vector<std::vector<std::string>>{{bob}}));
    ASSERT_TRUE(pollUntil([&] {
        return rows("SELECT 1 FROM inbox WHERE to_user = $1 AND kind = 'request' AND from_user = $2", {ann, bob}).size() == 1;
    }, 10));
    ASSERT_EQ(a.Ask("answer-help"), "ok " + bob) << a.Log();
    // Two requests from Ann to Bob by now: the one that came with the life and this answer.
    EXPECT_EQ(social.Query("SELECT from_user FROM app_requests WHERE to_user = $1", {bob}).size(), 2u)
        << "the answer is a request of its own";
    ASSERT_TRUE(pollUntil([&] { return rows("SELECT from_user FROM unlocks WHERE user_id = $1", {bob}).size() == 1; }, 10));
    EXPECT_EQ(rows("SELECT from_user FROM unlocks WHERE user_id = $1", {bob}), (std::vector<std::vector<std::string>>{{ann}}));
    EXPECT_EQ(b.Ask("gate"), "ok " + ann);

    // Ann wins level 1; Bob then beats her score there: his game names her as beaten, and
    // Ann's strip of the level puts Bob above her.
    EXPECT_EQ(a.Ask("win 1 1200"), "ok -") << a.Log();
    // Bob's game can name Ann only if her score is on the server when he asks for his friends'
    // scores, so his win waits for it.
    ASSERT_TRUE(pollUntil([&] { return rows("SELECT score FROM scores WHERE user_id = $1 AND stage = 1", {ann}).size() == 1; }, 10));
    EXPECT_EQ(b.Ask("win 1 4500"), "ok " + ann) << b.Log();
    ASSERT_TRUE(pollUntil([&] { return rows("SELECT score FROM scores WHERE user_id = $1 AND stage = 1", {bob}).size() == 1; }, 10));
    // Compared as numbers, so it does not matter whether the database writes 4500 or 4500.0.
    EXPECT_EQ(std::stod(rows("SELECT score FROM scores WHERE user_id = $1 AND stage = 1", {bob})[0][0]), 4500);
    EXPECT_EQ(std::stod(rows("SELECT score FROM scores WHERE user_id = $1 AND stage = 1", {ann})[0][0]), 1200);
    // Asks for two players, so Ann's game keeps fetching until Bob's score has come too, and the
    // higher one is listed first.
    EXPECT_EQ(a.Ask("strip 1 2"), "ok " + bob + ":4500," + ann + ":1200") << a.Log();

    // Zero means that the child's own test run ended without a failure, and not only that its
    // replies were right.
    EXPECT_EQ(a.Quit(), 0) << a.Log();
    EXPECT_EQ(b.Quit(), 0) << b.Log();
}

} // namespace
