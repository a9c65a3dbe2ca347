// Runs the built skyhost program for a test and hands back its exit status, standard output
// (the trace, with --trace -) and standard error, plus small helpers to read trace lines.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/kit/TestFolder.h"

struct ProgramRun {
    int status = -1;
    std::vector<nlohmann::json> trace;  // the lines of standard output that are JSON objects
    std::string output;                 // standard output, whole
    std::string errors;

    // Whether a trace line has this event and every pair of `match` among its fields.
    static bool matches(const nlohmann::json& line, const std::string& event, const nlohmann::json& match) {
        if (line.value("event", "") != event) return false;
        for (auto it = match.begin(); it != match.end(); ++it)
            if (!line.contains(it.key()) || line[it.key()] != *it) return false;
        return true;
    }
    // The first trace line with this event whose fields include every pair of `match`.
    const nlohmann::json* find(const std::string& event, const nlohmann::json& match = nlohmann::json::object()) const {
        for (const auto& line : trace)
            if (matches(line, event, match)) return &line;
        return nullptr;
    }
    std::size_t count(const std::string& event, const nlohmann::json& match = nlohmann::json::object()) const {
        std::size_t n = 0;
        for (const auto& line : trace) n += matches(line, event, match);
        return n;
    }
};

// A fresh, empty folder for one test's data.
inline std::string freshFolder(const std::string& name) { return testkit::freshFolder(name).string(); }
// The same, of this process's own: the same test run from another checkout at the same time
// must not empty or write into it.
inline std::string ownFolder(const std::string& name) { return freshFolder(name + "-" + std::to_string(::getpid())); }

// Game seconds after which a run stops when its arguments set no end of their own: a level that
// stalls under a fault then fails its test instead of running for ever.
constexpr const char* kRunBound = "--max-seconds 600";

// Runs skyhost with `arguments` (already quoted where needed) and any NAME=VALUE pairs of
// `environment`, through the shell commands of `shellFirst` when given (a limit the program
// runs under); the trace goes to standard output.
inline ProgramRun runProgram(const std::string& arguments, const std::string& environment = "",
                             const std::string& shellFirst = "") {
    static int runs = 0;
    std::string errorsFile = ownFolder("stderr-" + std::to_string(++runs)) + "/err.txt";
    std::string bound = arguments.find("--max-seconds") == std::string::npos ? std::string(kRunBound) + " " : "";
    std::string launcher = shellFirst.empty() ? "" : "sh -c '" + shellFirst + "; exec \"$0\" \"$@\"' ";
    std::string command = (environment.empty() ? "" : "env " + environment + " ") + launcher +
                          std::string(SKYHOST_PROGRAM) + " " + bound + arguments + " 2>" + errorsFile;
    ProgramRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    int raw = pclose(out);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object()) run.trace.push_back(std::move(parsed));
    }
    std::ifstream err(errorsFile);
    std::ostringstream e;
    e << err.rdbuf();
    run.errors = e.str();
    return run;
}
