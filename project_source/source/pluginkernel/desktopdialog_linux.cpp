// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's dialogs on Linux: zenity, else kdialog (and xmessage for a
// message when neither is there), each run as a child process whose answer
// is read from a pipe without ever waiting for it.
#include "desktopdialog.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
// Debian's aarch64 cross C library (2.36-8cross1) declares these functions
// without C linkage; the header is C in every build.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// A path is short; anything longer is not an answer we could use.
constexpr size_t kMaxAnswerBytes = 64 * 1024;

enum class Flavour { Zenity, KDialog, XMessage };

struct Program {
    std::string path;
    Flavour flavour = Flavour::Zenity;
};

// The child starts in another folder than the host's: a relative path
// must mean what it means here.
std::string absolute(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

bool isFolderToStartIn(const char* path)
{
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode) && access(path, X_OK) == 0;
}

std::string findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        if (end > start) {
            const std::string candidate = folders.substr(start, end - start) + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return absolute(candidate);
        }
        start = end + 1;
    }
    return {};
}

bool findProgram(const DesktopDialog::Options& options, bool messageOnly, Program& program)
{
    if (!options.program.empty()) {
        program = {absolute(options.program), Flavour::Zenity};
        return true;
    }
    const std::pair<const char*, Flavour> candidates[] = {
        {"zenity", Flavour::Zenity}, {"kdialog", Flavour::KDialog}, {"xmessage", Flavour::XMessage}};
    for (const auto& candidate : candidates) {
        if (candidate.second == Flavour::XMessage && !messageOnly)
            continue;
        program.path = findOnPath(candidate.first);
        program.flavour = candidate.second;
        if (!program.path.empty())
            return true;
    }
    return false;
}

// One dialog program running beside the editor. It is signalled and waited
// for through a process file descriptor where the kernel has them (Linux
// 5.4 on): a host that reaps every child itself may have reaped this one,
// and its process id may by now be another process's.
class ChildDialog : public DesktopDialog {
public:
    static std::unique_ptr<DesktopDialog> start(const std::vector<std::string>& arguments);

    ~ChildDialog() override
    {
        if (pid > 0) {
            if (process >= 0)
                pidfd_send_signal(process, SIGKILL, nullptr, 0);
            else
                kill(pid, SIGKILL);
            reap(true);
        }
        closePipe();
    }

    State poll(std::string& answer) override
    {
        if (state == State::Open) {
            readAvailable();
            // What the child wrote before it ended is all in the pipe by now.
            if (reap(false)) {
                readAvailable();
                closePipe();
                state = finish();
            }
        }
        if (state == State::Answered)
            answer = output;
        return state;
    }

private:
    ChildDialog(pid_t child, int processFd, int pipeReadEnd) : pid(child), process(processFd), readEnd(pipeReadEnd)
    {
    }

    void closePipe()
    {
        if (readEnd >= 0)
            close(readEnd);
        readEnd = -1;
    }

    void readAvailable()
    {
        char buffer[4096];
        while (readEnd >= 0) {
            const ssize_t n = read(readEnd, buffer, sizeof(buffer));
            if (n > 0) {
                if (output.size() < kMaxAnswerBytes)
                    output.append(buffer, static_cast<size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                // End of the output, or nothing more for now.
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                    closePipe();
                return;
            }
        }
    }

    // True once the child is gone; `wait` blocks until it is.
    bool reap(bool wait)
    {
        const int flags = WEXITED | (wait ? 0 : WNOHANG);
        for (;;) {
            siginfo_t status{};
            const int result = process >= 0 ? waitid(P_PIDFD, static_cast<id_t>(process), &status, flags)
                                             : waitid(P_PID, static_cast<id_t>(pid), &status, flags);
            if (result == 0 && status.si_pid == 0)
                return false;
            if (result < 0 && errno == EINTR)
                continue;
            // A host that reaps every child itself leaves no status to read.
            exitStatusKnown = result == 0;
            exitedCleanly = exitStatusKnown && status.si_code == CLD_EXITED && status.si_status == 0;
            if (process >= 0)
                close(process);
            process = -1;
            pid = -1;
            return true;
        }
    }

    // The dialog programs print the chosen path and one line ending. A path
    // may itself hold line endings, and then the answer cannot be told from
    // a path and more: it is refused rather than cut to a different file.
    State finish()
    {
        const bool confirmed = exitStatusKnown ? exitedCleanly : true;
        if (!confirmed || output.size() >= kMaxAnswerBytes)
            return State::Dismissed;
        if (!output.empty() && output.back() == '\n')
            output.pop_back();
        if (output.find('\n') != std::string::npos) {
            output.clear();
            return State::Refused;
        }
        return output.empty() ? State::Dismissed : State::Answered;
    }

    pid_t pid;
    int process;
    int readEnd;
    std::string output;
    State state = State::Open;
    bool exitStatusKnown = false;
    bool exitedCleanly = false;
};

std::unique_ptr<DesktopDialog> ChildDialog::start(const std::vector<std::string>& arguments)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return nullptr;
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // posix_spawn, not fork: the host has many threads, and the child must
    // get nothing of the host's but its environment.
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // The dialog opens in the home folder; in the host's when there is none
    // to go to, since a failed change of folder would fail the whole start.
    if (const char* home = std::getenv("HOME"); home && *home && isFolderToStartIn(home))
        posix_spawn_file_actions_addchdir_np(&actions, home);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t child = -1;
    const int error = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(ends[1]);
    if (error != 0) {
        close(ends[0]);
        return nullptr;
    }
    fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<DesktopDialog>(new ChildDialog(child, pidfd_open(child, 0), ends[0]));
}

} // namespace

std::unique_ptr<DesktopDialog> DesktopDialog::askSaveFile(const std::string& title, const std::string& defaultName,
                                                          const Options& options)
{
    Program program;
    if (!findProgram(options, false, program))
        return nullptr;
    if (program.flavour == Flavour::KDialog)
        return ChildDialog::start({program.path, "--title", title, "--getsavefilename", defaultName});
    return ChildDialog::start({program.path, "--file-selection", "--save", "--confirm-overwrite",
                               "--title=" + title, "--filename=" + defaultName});
}

std::unique_ptr<DesktopDialog> DesktopDialog::showError(const std::string& title, const std::string& text,
                                                        const Options& options)
{
    Program program;
    if (!findProgram(options, true, program))
        return nullptr;
    switch (program.flavour) {
    case Flavour::KDialog:
        return ChildDialog::start({program.path, "--title", title, "--error", text});
    case Flavour::XMessage:
        return ChildDialog::start({program.path, "-center", "-title", title, text});
    case Flavour::Zenity:
        break;
    }
    return ChildDialog::start({program.path, "--error", "--no-markup", "--title=" + title, "--text=" + text});
}
