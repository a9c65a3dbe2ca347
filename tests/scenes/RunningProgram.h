// The built skyhost program started beside a test and left running while the test acts on it
// (a window to click, files to edit): its environment set for it, its trace read as it grows,
// killed with the test if it is still running.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenes/ProgramRun.h"

namespace testkit {

using Clock = std::chrono::steady_clock;

// A child process started with extra environment, ended by the test if still running.
class Child {
public:
    // `environment` holds NAME=VALUE pairs to set and bare NAMEs to unset. Standard output goes
    // to `outputFd` (or stays), standard error to `errorsFile`.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int outputFd,
          const std::string& errorsFile) {
        pid_ = fork();
        if (pid_ != 0) return;
        for (const std::string& e : environment) {
            auto eq = e.find('=');
            if (eq == std::string::npos) unsetenv(e.c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        if (outputFd >= 0) dup2(outputFd, 1);
        int err = open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    ~Child() {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    void signal(int sig) const { kill(pid_, sig); }
    // The exit status once it has ended within `limit`; -1 for a death by signal.
    std::optional<int> waitFor(Clock::duration limit) {
        for (auto end = Clock::now() + limit; !status_; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) == pid_) status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            if (Clock::now() >= end) break;
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// The trace file as far as it is written.
inline ProgramRun traceSoFar(const std::string& traceFile) {
    ProgramRun sofar;
    std::ifstream in(traceFile);
    for (std::string line; std::getline(in, line);) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object()) sofar.trace.push_back(std::move(parsed));
    }
    return sofar;
}

// Reads the trace file as it grows until it holds `times` lines that match (the last of them
// comes back), or the program ends, or time is up (nothing then).
inline std::optional<nlohmann::json> waitForTrace(const std::string& traceFile, Child& program,
                                                  const std::string& event, const nlohmann::json& match,
                                                  Clock::duration limit, std::size_t times = 1) {
    for (auto end = Clock::now() + limit; Clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        std::size_t seen = 0;
        for (const auto& line : traceSoFar(traceFile).trace)
            if (ProgramRun::matches(line, event, match) && ++seen == times) return line;
        if (program.waitFor(Clock::duration::zero())) return std::nullopt;
    }
    return std::nullopt;
}

// Whether the trace comes to hold a line that matches (see waitForTrace).
inline bool traceShows(const std::string& traceFile, Child& program, const std::string& event,
                       const nlohmann::json& match, Clock::duration limit) {
    return waitForTrace(traceFile, program, event, match, limit).has_value();
}

}  // namespace testkit
