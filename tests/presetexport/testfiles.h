// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files, folders and a stand-in dialog program for the preset export's tests.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace PresetExportTest {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A folder of its own for each test, removed afterwards.
struct TemporaryFolder {
    TemporaryFolder()
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = fs::temp_directory_path() /
               ("presetexport-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// A program in the folder that stands in for the desktop's dialog program:
// it takes the same arguments, notes each run (its process id and
// arguments, one line) in "runs", and answers as the body says.
inline fs::path writeStandIn(const fs::path& folder, const std::string& name, const std::string& body)
{
    const fs::path program = folder / name;
    std::ofstream(program) << "#!/bin/sh\n"
                           << "echo \"$$ $*\" >> '" << (folder / "runs").string() << "'\n"
                           << body << "\n";
    fs::permissions(program, fs::perms::owner_all);
    return program;
}

// Calls `step` until `done` holds or a few seconds have passed.
inline bool pollUntil(const std::function<bool()>& done, const std::function<void()>& step = {})
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        if (step)
            step();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The process ids of the stand-in's runs, in order.
inline std::vector<long> runIds(const fs::path& folder)
{
    std::vector<long> ids;
    std::istringstream runs(readFile(folder / "runs"));
    std::string line;
    while (std::getline(runs, line))
        ids.push_back(std::stol(line));
    return ids;
}

} // namespace PresetExportTest
