// SPDX-License-Identifier: GPL-3.0-or-later
// The host never loses a file: an output WAV or preset appears only when it
// is complete, and whatever stops the work on the way (a plug-in that
// fails, a full disk, Ctrl-C) leaves an existing file of that name as it
// was, no partial file, and a message that names the file and the cause.
#include "cli_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using clitest::Result;
using clitest::runHost;
using clitest::TempFolder;

namespace {

const std::string kBundle = HOST_TEST_GAIN_BUNDLE;
const std::string kPrecious = "an earlier render the user wants to keep";

std::string contents (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf ();
    return text.str ();
}

void writeText (const std::string& path, const std::string& text)
{
    std::ofstream (path, std::ios::binary) << text;
}

// Runs vst3host as on a disk that is full after `bytes` more bytes per
// file: writes past that fail with EFBIG. Its error output comes back
// through a pipe, which the limit does not touch.
Result runOnFullDisk (const std::vector<std::string>& args, rlim_t bytes)
{
    int pipeEnds[2];
    if (pipe (pipeEnds) != 0)
        return {};
    const pid_t child = fork ();
    if (child == 0)
    {
        const rlimit limit {bytes, bytes};
        setrlimit (RLIMIT_FSIZE, &limit);
        dup2 (pipeEnds[1], STDERR_FILENO);
        close (pipeEnds[0]);
        std::vector<char*> argv {const_cast<char*> (VST3HOST_EXE)};
        for (const std::string& arg : args)
            argv.push_back (const_cast<char*> (arg.c_str ()));
        argv.push_back (nullptr);
        execv (VST3HOST_EXE, argv.data ());
        _exit (127);
    }
    close (pipeEnds[1]);
    Result result;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read (pipeEnds[0], buffer, sizeof (buffer))) > 0)
        result.err.append (buffer, static_cast<size_t> (got));
    close (pipeEnds[0]);
    int status = 0;
    waitpid (child, &status, 0);
    result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    return result;
}

class VstHostOutputFiles : public ::testing::Test
{
protected:
    void SetUp () override
    {
        input = temp.path ("in.wav");
        output = temp.path ("out.wav");
        preset = temp.path ("kept.vstpreset");
        clitest::writeSound (input, clitest::makeSignal (2, 48000, 48000));
        writeText (output, kPrecious);
        writeText (preset, kPrecious);
    }

    // Names in the folder other than the ones the test made itself.
    std::vector<std::string> strayFiles () const
    {
        std::vector<std::string> stray;
        const std::string folder = temp.path ("");
        if (DIR* listing = opendir (folder.c_str ()))
        {
            while (dirent* entry = readdir (listing))
            {
                const std::string name = entry->d_name;
                if (name != "." && name != ".." && name != "in.wav" && name != "out.wav" &&
                    name != "kept.vstpreset" && name != "stdout.txt" && name != "stderr.txt")
                    stray.push_back (name);
            }
            closedir (listing);
        }
        return stray;
    }

    std::vector<std::string> renderArgs (std::vector<std::string> options) const
    {
        std::vector<std::string> args {"render", kBundle, input, output, "--quiet"};
        args.insert (args.end (), options.begin (), options.end ());
        return args;
    }

    TempFolder temp;
    std::string input, output, preset;
};

TEST_F (VstHostOutputFiles, FailedRendersAndSavesLeaveTheExistingFilesAsTheyWere)
{
    const auto expectNothingLost = [&] (const char* what, const Result& result, const std::string& message) {
        EXPECT_EQ (result.exitCode, 1) << what << "\n" << result.err;
        EXPECT_NE (result.err.find (message), std::string::npos) << what << "\n" << result.err;
        EXPECT_EQ (contents (output), kPrecious) << what;
        EXPECT_EQ (contents (preset), kPrecious) << what;
        EXPECT_EQ (strayFiles (), std::vector<std::string> ()) << what;
    };
    expectNothingLost ("plug-in fails half-way",
                       runHost (renderArgs ({"--state-out", preset}), temp, "HOST_TEST_GAIN_FAIL_AFTER=24000 "),
                       "process failed at frame 24064 (result 1); " + output + " was not written");
    expectNothingLost ("disk full while rendering", runOnFullDisk (renderArgs ({"--state-out", preset}), 32768),
                       "cannot write " + output + ": File too large");
    expectNothingLost ("disk full while saving a preset", runOnFullDisk ({"state", "save", kBundle, preset}, 0),
                       "cannot write " + preset + ": File too large");
}

TEST_F (VstHostOutputFiles, AnUnreadableInputWritesNothing)
{
    writeText (input, "RIFF....WAVEnot really a sound");
    const Result result = runHost (renderArgs ({"--state-out", preset}), temp);
    EXPECT_EQ (result.exitCode, 1);
    EXPECT_NE (result.err.find ("cannot read " + input), std::string::npos) << result.err;
    EXPECT_EQ (contents (output), kPrecious);
    EXPECT_EQ (contents (preset), kPrecious);
    EXPECT_EQ (strayFiles (), std::vector<std::string> ());
}

TEST_F (VstHostOutputFiles, ASuccessfulRenderReplacesTheFilesWhole)
{
    const Result result = runHost (renderArgs ({"--state-out", preset, "--tail", "0"}), temp);
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_EQ (clitest::readSound (output).frames (), 48000u);
    EXPECT_EQ (contents (preset).substr (0, 4), "VST3");
    EXPECT_EQ (strayFiles (), std::vector<std::string> ());
    // The permissions a new file gets, not those of a private temporary file.
    const mode_t mask = umask (0);
    umask (mask);
    struct stat info {};
    ASSERT_EQ (stat (output.c_str (), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0666 & ~mask);
}

TEST_F (VstHostOutputFiles, CtrlCStopsTheRenderAndKeepsTheExistingFile)
{
    // A slow plug-in: about two seconds for the input in blocks of 24.
    const std::vector<std::string> args = renderArgs ({"--block-size", "24", "--state-out", preset});
    std::vector<char*> argv {const_cast<char*> (VST3HOST_EXE)};
    for (const std::string& arg : args)
        argv.push_back (const_cast<char*> (arg.c_str ()));
    argv.push_back (nullptr);
    setenv ("HOST_TEST_GAIN_SLOW", "1", 1);
    pid_t host = 0;
    const int spawned = posix_spawn (&host, VST3HOST_EXE, nullptr, nullptr, argv.data (), environ);
    unsetenv ("HOST_TEST_GAIN_SLOW");
    ASSERT_EQ (spawned, 0);

    // Once the output is being written, the user presses Ctrl-C.
    const auto giveUp = std::chrono::steady_clock::now () + std::chrono::seconds (60);
    while (strayFiles ().empty () && std::chrono::steady_clock::now () < giveUp)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    ASSERT_FALSE (strayFiles ().empty ()) << "the render never started writing";
    kill (host, SIGINT);
    int status = 0;
    ASSERT_EQ (waitpid (host, &status, 0), host);

    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 130);
    EXPECT_EQ (contents (output), kPrecious);
    EXPECT_EQ (contents (preset), kPrecious);
    EXPECT_EQ (strayFiles (), std::vector<std::string> ());
}

TEST (VstHostHelp, DocumentsTheExitStatus)
{
    TempFolder temp;
    const Result result = runHost ({"--help"}, temp);
    EXPECT_EQ (result.exitCode, 0);
    for (const char* line : {"0    success", "1    failure", "2    wrong command line", "130  interrupted"})
        EXPECT_NE (result.out.find (line), std::string::npos) << line << "\n" << result.out;
}

} // namespace
