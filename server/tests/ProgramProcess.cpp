/*
 * Runs programs as child processes for the tests and reads SQLite files directly. Launch builds
 * the command line and hands it to StartProgram, which forks through Spawn and polls a port file
 * until the child has written its port. That port stays in mPort, so a later Launch asks for the
 * same one. Kill or Stop must come before the next Launch, which overwrites mPid.
 */
#include "ProgramProcess.h"

#include "Storage.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace servertest {

httplib::SocketOptions FromAddress(const std::string& from)
{
    // The address is captured by copy because the client calls this later, when it opens a socket.
    // The port stays zero, so the system picks one.
    return [from](socket_t sock) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error("cannot bind to " + from);
    };
}

namespace {

pid_t Spawn(const std::vector<std::string>& args, const std::string& log)
{
    // execv takes non-const pointers, hence the copy. The pointers lead into these strings, so
    // words must not change once argv is filled.
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Append mode keeps the output of earlier runs that used the same log.
        freopen(log.c_str(), "a", stdout);
        freopen(log.c_str(), "a", stderr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test; 127 is the shell's code for a command not found.
        _exit(127);
    }
    return pid;
}

} // namespace

// Returns the exit code, or -1 when the program ran out of time or was ended by a signal.
int RunProgram(const std::vector<std::string>& args, const std::string& log, int seconds)
{
    const pid_t pid = Spawn(args, log);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise stay as a zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t StartProgram(const std::vector<std::string>& args, const std::string& portFile, const std::string& log, int tries,
    int& port)
{
    const pid_t pid = Spawn(args, log);
    // Tries are 25 ms apart, so 400 of them wait about ten seconds.
    for (int i = 0; i < tries; ++i) {
        std::ifstream in(portFile);
        if (in >> port && port > 0)
            return pid;
        // One that ended is not waited for.
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            throw std::runtime_error(fs::path(args.at(0)).filename().string() + " ended before it listened; see " + log);
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    throw std::runtime_error(fs::path(args.at(0)).filename().string() + " did not start; see " + log);
}

// Waits without limit for the child to exit, then sets pid to -1, which makes a second call do
// nothing.
void EndProgram(pid_t& pid, int signal)
{
    if (pid > 0) {
        kill(pid, signal);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

void MakeCertificate(const std::string& certificate, const std::string& key)
{
    // The address is also given as subjectAltName because clients check an IP there. -nodes leaves
    // the key without a passphrase, so nothing prompts for one.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 -addext "
                                "subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + certificate + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("openssl could not make a certificate");
}

ProgramProcess::ProgramProcess(std::string binary, std::string folder, std::string log)
    : mBinary(std::move(binary)), mFolder(std::move(folder)), mLog(std::move(log))
{
    // A program killed mid-answer must fail the client's write, not end the test.
    signal(SIGPIPE, SIG_IGN);
    // Whatever the folder held is deleted, so it must belong to this process alone.
    fs::remove_all(mFolder);
    fs::create_directories(mFolder);
    mCertificate = mFolder + "/cert.pem";
    mKey = mFolder + "/key.pem";
    MakeCertificate(mCertificate, mKey);
}

ProgramProcess::~ProgramProcess()
{
    Stop();
}

void ProgramProcess::Launch(const std::vector<std::string>& before, const std::vector<std::string>& after, int tries)
{
    const std::string portFile = mFolder + "/port";
    // A port file left by the previous launch would be taken at once for the new program's answer.
    fs::remove(portFile);
    std::vector<std::string> args = {mBinary};
    args.insert(args.end(), before.begin(), before.end());
    // Port 0 lets the system choose. If the first launch got 40123, the next passes --port 40123,
    // and clients can reconnect after a restart.
    for (const std::string& arg : {std::string("--cert"), mCertificate, std::string("--key"), mKey,
             std::string("--port"), mPort ? std::to_string(mPort) : std::string("0"), std::string("--port-file"),
             portFile})
        args.push_back(arg);
    args.insert(args.end(), after.begin(), after.end());
    mPid = StartProgram(args, portFile, mFolder + "/" + mLog, tries, mPort);
}

void ProgramProcess::Kill()
{
    EndProgram(mPid, SIGKILL);
}

void ProgramProcess::Stop()
{
    EndProgram(mPid, SIGTERM);
}

std::vector<std::vector<std::string>> QuerySqlite(
    const std::string& file, const std::string& sql, const std::vector<std::string>& params)
{
    auto storage = gameserver::OpenSqlite(file);
    std::vector<std::vector<std::string>> rows;
    const std::vector<gameserver::SqlValue> values(params.begin(), params.end());
    storage->Run([&](gameserver::SqlTransaction& tx) {
        for (const auto& row : tx.Exec(sql, values)) {
            // Cells are copied out as text so that the result outlives the transaction.
            std::vector<std::string> cells;
            for (std::size_t i = 0; i < row.cells.size(); ++i)
                cells.push_back(row.Text(i));
            rows.push_back(std::move(cells));
        }
    });
    return rows;
}

} // namespace servertest
