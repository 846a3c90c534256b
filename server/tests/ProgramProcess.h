#pragma once

#include <httplib.h>

#include <sys/types.h>

#include <string>
#include <vector>

namespace servertest {

// 30 s: in a loaded test run, beside other processes making the same schema, a start can
// take several seconds. A program that ends is not waited for.
inline constexpr int STARTUP_TRIES = 1200;

// Starts a program (args[0]) with its output appended to log, and waits up to tries × 25 ms
// for the port it writes to portFile; its process id. Throws when no port came.
pid_t StartProgram(const std::vector<std::string>& args, const std::string& portFile, const std::string& log, int tries,
    int& port);
// Runs a program (args[0]) with its output appended to log until it ends; its exit status,
// or -1 when it was killed after the given seconds (which only bound a hang) or by a signal.
int RunProgram(const std::vector<std::string>& args, const std::string& log, int seconds);
// Sends the signal and waits; pid is -1 after.
void EndProgram(pid_t& pid, int signal);
// Socket options that make a client's connections come from the given loopback address.
httplib::SocketOptions FromAddress(const std::string& from);
// Rows of a query on a program's SQLite records, each cell as text.
std::vector<std::vector<std::string>> QuerySqlite(
    const std::string& file, const std::string& sql, const std::vector<std::string>& params);

// A fresh self-signed certificate for 127.0.0.1 and its key.
void MakeCertificate(const std::string& certificate, const std::string& key);

// One of our programs run for real on 127.0.0.1 over HTTPS: a fresh folder with a
// certificate of its own, the program started with its output in a log there, and its
// port read from the port file it writes once it listens.
class ProgramProcess {
public:
    void Stop(); // SIGTERM, and waits
    void Kill(); // SIGKILL: no clean shutdown
    int Port() const { return mPort; }
    pid_t Pid() const { return mPid; }
    const std::string& Folder() const { return mFolder; }
    const std::string& CertificatePath() const { return mCertificate; }
    const std::string& KeyPath() const { return mKey; }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(mPort) + "/"; }

protected:
    ProgramProcess(std::string binary, std::string folder, std::string log);
    ~ProgramProcess();
    // Runs: binary, before, the certificate, key, port (the last one again after a restart)
    // and port file, after; waits up to tries × 25 ms for the port.
    void Launch(const std::vector<std::string>& before, const std::vector<std::string>& after, int tries);

private:
    std::string mBinary;
    std::string mFolder;
    std::string mLog;
    std::string mCertificate;
    std::string mKey;
    pid_t mPid = -1;
    int mPort = 0;
};

} // namespace servertest
