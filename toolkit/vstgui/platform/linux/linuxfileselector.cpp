// SPDX-License-Identifier: GPL-3.0-or-later
// The save/open dialog through the desktop's dialog programs.
#include "linuxfileselector.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace VSTGUI {
namespace X11 {

namespace {

// Tries each PATH directory in order and answers the first executable `name` found there, or an
// empty string. Without PATH it searches "/usr/bin:/bin". Empty entries are skipped, not taken as
// the current directory.
std::string findProgram (const char* name)
{
	const char* path = std::getenv ("PATH");
	std::string dirs = path ? path : "/usr/bin:/bin";
	size_t start = 0;
	// The test is `<=` so that the last entry is tried too: the part after the final colon, or the
	// whole string when there is no colon.
	while (start <= dirs.size ())
	{
		size_t end = dirs.find (':', start);
		if (end == std::string::npos)
			end = dirs.size ();
		std::string candidate = dirs.substr (start, end - start);
		if (!candidate.empty ())
		{
			candidate += "/";
			candidate += name;
			if (access (candidate.c_str (), X_OK) == 0)
				return candidate;
		}
		// Moves past the colon. After the last entry `start` becomes size + 1, and that ends the
		// loop.
		start = end + 1;
	}
	return {};
}

// Runs the program, waits for it and answers its standard output; false
// when it failed or was cancelled (non-zero exit).
bool runAndRead (const std::vector<std::string>& args, std::string& output)
{
	int fds[2];
	if (pipe (fds) != 0)
		return false;
	// argv points into the strings of `args`, which stay alive until execv has copied them.
	std::vector<char*> argv;
	for (const auto& a : args)
		argv.push_back (const_cast<char*> (a.c_str ()));
	argv.push_back (nullptr);
	const pid_t pid = fork ();
	if (pid < 0)
	{
		close (fds[0]);
		close (fds[1]);
		return false;
	}
	if (pid == 0)
	{
		// In the child, standard output goes into the pipe, and both original ends are closed. The
		// parent then sees end of file once the child and its descendants have exited.
		dup2 (fds[1], STDOUT_FILENO);
		close (fds[0]);
		close (fds[1]);
		execv (argv[0], argv.data ());
		// If execv fails, _exit skips the parent's atexit handlers and stream buffers copied into
		// the child. 127 is non-zero, so the caller answers false.
		_exit (127);
	}
	// The parent must close its write end; otherwise read would never return 0 and the loop would
	// wait forever.
	close (fds[1]);
	char buffer[4096];
	for (;;)
	{
		// A read interrupted by a signal (EINTR) is retried. Any other error ends reading with
		// what has come so far.
		const ssize_t n = read (fds[0], buffer, sizeof (buffer));
		if (n > 0)
			output.append (buffer, static_cast<size_t> (n));
		else if (n == 0 || errno != EINTR)
			break;
	}
	close (fds[0]);
	int status = 0;
	// Reaps the child, retrying on EINTR, so that no zombie process is left behind.
	while (waitpid (pid, &status, 0) < 0 && errno == EINTR)
	{
	}
	return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}

} // namespace

bool FileSelector::run (const PlatformFileSelectorConfig& config, std::vector<std::string>& selected)
{
	selected.clear ();
	std::vector<std::string> args;
	// The dialog starts at the directory joined with the default name: "/tmp" and "song.wav" give
	// "/tmp/song.wav". A trailing slash that is already there is not doubled.
	std::string startPath = config.initialDirectory;
	if (!config.defaultSaveName.empty ())
	{
		if (!startPath.empty () && startPath.back () != '/')
			startPath += '/';
		startPath += config.defaultSaveName;
	}
	const std::string zenity = findProgram ("zenity");
	// kdialog is looked up only when zenity is missing, so zenity wins whenever both are
	// installed.
	const std::string kdialog = zenity.empty () ? findProgram ("kdialog") : std::string ();
	if (!zenity.empty ())
	{
		args = {zenity, "--file-selection"};
		if (config.style == PlatformFileSelectorConfig::Style::kSave)
		{
			args.push_back ("--save");
			args.push_back ("--confirm-overwrite");
		}
		else if (config.style == PlatformFileSelectorConfig::Style::kDirectory)
			args.push_back ("--directory");
		if (!config.title.empty ())
			args.push_back ("--title=" + config.title);
		if (!startPath.empty ())
			args.push_back ("--filename=" + startPath);
		// Each extension becomes a filter of its own: "wav" gives "--file-filter=*.wav".
		for (const auto& ext : config.extensions)
			args.push_back ("--file-filter=*." + ext);
	}
	else if (!kdialog.empty ())
	{
		args = {kdialog};
		if (!config.title.empty ())
		{
			args.push_back ("--title");
			args.push_back (config.title);
		}
		switch (config.style)
		{
			case PlatformFileSelectorConfig::Style::kSave: args.push_back ("--getsavefilename"); break;
			case PlatformFileSelectorConfig::Style::kDirectory: args.push_back ("--getexistingdirectory"); break;
			case PlatformFileSelectorConfig::Style::kOpen: args.push_back ("--getopenfilename"); break;
		}
		// kdialog takes the start path as a plain argument after the mode option. "." stands in
		// when no path is known.
		args.push_back (startPath.empty () ? std::string (".") : startPath);
	}
	else
		return false;

	std::string output;
	if (!runAndRead (args, output))
		return false;
	// Trailing newlines are stripped, and the rest of the output is taken as one path. An empty
	// answer counts as no selection.
	while (!output.empty () && (output.back () == '\n' || output.back () == '\r'))
		output.pop_back ();
	if (output.empty ())
		return false;
	selected.push_back (output);
	return true;
}

} // namespace X11
} // namespace VSTGUI
