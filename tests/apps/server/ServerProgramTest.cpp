// The speedway-server program itself: options, exit codes, serving, stopping on signals.
#include <gtest/gtest.h>
#include <httplib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/apps/server/RawHttp.h"

// POSIX leaves it to the program to declare this variable; Program copies its entries into the
// child's environment.
extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Found from the test's own executable, so the current directory does not matter: /b/tests/x leads
// to /b/apps/speedway-server.
fs::path ServerProgram() {
    // Tests live in <build>/tests, programs in <build>/apps.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "speedway-server";
}

// Gives an empty string when the file cannot be opened, and whatever has been written so far when
// the child is still running. The polling in WaitForPort relies on both.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One run of the program with its output in files.
class Program {
public:
    // Starts the program at once and does not wait for it; check started() before using the run.
    explicit Program(const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnvironment = {}) {
        // The counter separates runs within one test process, and the process id separates test
        // processes that run side by side.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("speedway-server-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(dir_);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Output goes to files rather than pipes: the child cannot block on a full pipe that
        // nobody reads, and the text can be read again at each poll.
        posix_spawn_file_actions_addopen(&actions, 1, (dir_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string program = ServerProgram().string();
        // posix_spawn wants an array of non-const pointers that ends with a null. The pointers
        // refer to the strings in program and args, which outlive the call.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Copied because env needs writable pointers. The copy is complete before its addresses
        // are taken, so they stay valid until the spawn.
        std::vector<std::string> envText(extraEnvironment);
        std::vector<char*> env;
        for (char** e = environ; *e; ++e) env.push_back(*e);
        for (std::string& e : envText) env.push_back(e.data());
        env.push_back(nullptr);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), env.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        // A stored exit code means that the child has been reaped and its id may belong to another
        // process by now, so it is killed only without one. The waitpid after the kill keeps a
        // zombie from staying behind.
        if (pid_ > 0 && !exitCode_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        // The error_code overload does not throw when the directory cannot be removed, which
        // matters in a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    bool started() const { return pid_ > 0; }
    std::string out() const { return ReadFile(dir_ / "out"); }
    std::string err() const { return ReadFile(dir_ / "err"); }
    // Needs a run that has started and has not been reaped, since the id is passed to kill as it
    // stands.
    void Signal(int sig) { kill(pid_, sig); }
    pid_t pid() const { return pid_; }

    // The exit code, or nullopt when the program is still running after `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit = 3000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // Polls with WNOHANG so that the limit can be kept. Once the code is stored, later calls
        // return it without calling waitpid again.
        while (!exitCode_ && std::chrono::steady_clock::now() < end) {
            int status = 0;
            // A death by signal is reported as the shell does it, 128 plus the signal number, so
            // SIGKILL (9) gives 137 and cannot pass for a normal exit with 0, 1 or 2.
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            else
                std::this_thread::sleep_for(10ms);
        }
        return exitCode_;
    }

    // The port from the "listening on" line, or 0 when none appeared in time.
    int WaitForPort() {
        const std::regex line(R"(listening on http://127\.0\.0\.1:(\d+)/)");
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            std::smatch m;
            // Kept in a variable because the match holds iterators into the text.
            const std::string text = out();
            if (std::regex_search(text, m, line)) return std::stoi(m[1]);
            std::this_thread::sleep_for(10ms);
        }
        return 0;
    }

private:
    fs::path dir_;
    pid_t pid_ = -1;
    // Empty until waitpid has reaped the child; Wait and the destructor both go by it.
    std::optional<int> exitCode_;
};

class ServerProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a partial build reports
        // skipped tests instead of failures.
        if (!fs::exists(ServerProgram()))
            GTEST_SKIP() << ServerProgram() << " is not built (build every target to run this)";
    }
};

TEST_F(ServerProgramTest, ServesTheServerTimeAndStopsOnEitherSignal) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // Port 0 lets the system pick a free port, so tests can run side by side; the real number
        // is then read from the program's output.
        Program server({"--port", "0", "--clock-offset", "-7200"});
        ASSERT_TRUE(server.started());
        const int port = server.WaitForPort();
        ASSERT_GT(port, 0) << server.out() << server.err();

        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        const auto before = std::chrono::system_clock::now();
        auto res = client.Post("/UserRequests.php?t=19", std::string(1, '\0'), "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        std::tm tm{};
        const std::string text = nlohmann::json::parse(res->body).at("server_time");
        ASSERT_TRUE(strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm)) << text;
        // Measures how far the reported time lies in the past. Dropping the fraction of a second
        // can add almost one second to it, and a slow answer reduces it, so the wider margin is on
        // the lower side.
        const double behind =
            std::chrono::duration<double>(before - std::chrono::system_clock::from_time_t(timegm(&tm))).count();
        EXPECT_GT(behind, 7200 - 3.0);
        EXPECT_LT(behind, 7200 + 1.5);
        EXPECT_EQ(client.Post("/GameRequest.php?t=4", "{}", "application/json")->body, "{\"result\":-1}");
        EXPECT_EQ(client.Post("/missing", "{}", "application/json")->status, 404);

        server.Signal(sig);
        // Waiting for the exit before reading stderr makes sure that the log is complete.
        EXPECT_EQ(server.Wait(), 0);
        // One JSON line per request among the log lines on stderr.
        std::vector<std::string> requests;
        std::istringstream lines(server.err());
        for (std::string line; std::getline(lines, line);) {
            // Other log lines share the stream; a request entry is recognised by its opening
            // brace.
            if (line.empty() || line.front() != '{') continue;
            const auto j = nlohmann::json::parse(line);
            requests.push_back(j.at("method").get<std::string>() + " " +
                               j.at("target").get<std::string>() + " " +
                               std::to_string(j.at("status").get<int>()));
        }
        // Each is logged after its answer, by whichever worker served it: in any order.
        std::sort(requests.begin(), requests.end());
        // The expected list is in byte order, where capitals come before small letters, so
        // "/missing" is last.
        EXPECT_EQ(requests, (std::vector<std::string>{"POST /GameRequest.php?t=4 200",
                                                      "POST /UserRequests.php?t=19 200",
                                                      "POST /missing 404"}))
            << server.err();
    }
}

TEST_F(ServerProgramTest, BadOptionsExitWithTwoAndTheUsage) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--port", "nope"}, {"--frobnicate"}, {"--clock-offset"}}) {
        Program p(args);
        ASSERT_TRUE(p.started());
        EXPECT_EQ(p.Wait(), 2) << args[0];
        EXPECT_NE(p.err().find("usage: speedway-server"), std::string::npos) << p.err();
        // The error and the usage belong on stderr, so stdout must stay empty. With --help the
        // text goes to stdout and the exit code is 0.
        EXPECT_EQ(p.out(), "");
    }
    Program help({"--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(help.out().find("--clock-offset"), std::string::npos);
}

TEST_F(ServerProgramTest, AnOptionOutOfRangeIsAClearErrorFromArgumentsOrEnvironment) {
    Program offset({"--clock-offset", "1e19"});
    EXPECT_EQ(offset.Wait(), 2);
    // The message must be the first thing on stderr, with the program's name in front.
    EXPECT_EQ(offset.err().rfind("speedway-server: --clock-offset needs a number of seconds from", 0), 0u)
        << offset.err();
    // A bad variable ends the program with the same code 2, and the message names the variable
    // rather than the option.
    Program env({"--port", "0"}, {"SPEEDWAY_SERVER_THREADS=0"});
    EXPECT_EQ(env.Wait(), 2);
    EXPECT_NE(env.err().find("SPEEDWAY_SERVER_THREADS needs a whole number from 1 to 256, not '0'"),
              std::string::npos)
        << env.err();
}

TEST_F(ServerProgramTest, TakesItsAddressAndLimitsFromTheEnvironment) {
    Program server({}, {"SPEEDWAY_SERVER_PORT=0", "SPEEDWAY_SERVER_MAX_BODY_BYTES=8"});
    const int port = server.WaitForPort();
    ASSERT_GT(port, 0) << server.err();
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(2);
    EXPECT_EQ(client.Get("/health")->status, 200);
    // Eight bytes are exactly the limit and are accepted, nine are refused with 413. The bodies
    // are not valid JSON, which does not affect the answer to this request.
    EXPECT_EQ(client.Post("/UserRequests.php?t=19", std::string(8, '{'), "application/json")->status, 200);
    EXPECT_EQ(client.Post("/UserRequests.php?t=19", std::string(9, '{'), "application/json")->status, 413);
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

// Peak resident memory of a process in KiB (VmHWM), 0 when unreadable.
long PeakResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The label is six characters long; stol skips the blanks after it and stops before the unit.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

TEST_F(ServerProgramTest, AHugeAnnouncedBodyIsNeitherKeptNorRead) {
    Program server({"--port", "0"});
    const int port = server.WaitForPort();
    ASSERT_GT(port, 0) << server.err();
    // Taken once the server is listening, so that the memory used for starting up does not count.
    // The value is a peak, so a reading at the end still shows a rise that has passed.
    const long before = PeakResidentKiB(server.pid());
    ASSERT_GT(before, 0);

    // 4 GiB announced, 256 MiB pushed after it as fast as loopback takes it (this held
    // 533 MB resident per 512 MiB before the server refused bodies from their length).
    rawhttp::Connection conn(port);
    ASSERT_TRUE(conn.Send("POST /UserRequests.php?t=19 HTTP/1.1\r\nHost: game\r\n"
                          "Content-Length: 4294967296\r\n\r\n"));
    const std::string chunk(1 << 20, 'x');
    // The sending is the loop's whole work, so its body is empty. It ends early when Send fails,
    // which is expected once the server has closed the connection.
    for (int i = 0; i < 256 && conn.Send(chunk); ++i) {
    }
    const auto answer = conn.Read();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 413);
    // The limit is 16 MiB, far below the 256 MiB offered, so keeping even a tenth of the pushed
    // data would fail.
    EXPECT_LT(PeakResidentKiB(server.pid()) - before, 16 * 1024) << "KiB more at the peak";

    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

TEST_F(ServerProgramTest, PortInUseExitsWithOne) {
    Program first({"--port", "0"});
    const int port = first.WaitForPort();
    ASSERT_GT(port, 0) << first.err();

    // The first program still holds the port here, so the second cannot bind it. The exit code 1
    // tells this apart from bad options, which give 2.
    Program second({"--port", std::to_string(port)});
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.err().find("cannot listen"), std::string::npos) << second.err();
    // The first server must still stop normally, so the failed second start has not disturbed it.
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
}

}  // namespace
