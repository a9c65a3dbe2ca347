// A fresh, empty folder for one test's files, under the test's temporary directory, and the
// text of a file. Tests run in parallel processes, so every folder is named after the test that
// asks for it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testkit {

// <temporary directory>/skyhost-tests/<suite>/<test>/<name>, emptied if it was there before.
inline std::filesystem::path freshFolder(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(::testing::TempDir()) / "skyhost-tests" / test->test_suite_name() / test->name() /
               name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The whole text of the file at `path`; empty when there is none.
inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testkit
