// SPDX-License-Identifier: GPL-3.0-or-later
#include "xvfbserver.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VstguiTestSupport {

XvfbServer::~XvfbServer ()
{
	stop ();
}

bool XvfbServer::start (const std::string& screen)
{
	// A server that is already running is kept, and start returns true without launching another.
	if (pid > 0)
		return true;
	int fds[2];
	if (pipe (fds) != 0)
	{
		failure = "pipe failed";
		return false;
	}
	// The child inherits the write end, and Xvfb is given its number so it writes the display
	// number there.
	const std::string fdText = std::to_string (fds[1]);
	pid = fork ();
	if (pid < 0)
	{
		failure = "fork failed";
		close (fds[0]);
		close (fds[1]);
		return false;
	}
	if (pid == 0)
	{
		// The child keeps only the write end and sends the server's standard streams to /dev/null.
		close (fds[0]);
		const int devNull = open ("/dev/null", O_RDWR);
		if (devNull >= 0)
		{
			dup2 (devNull, STDIN_FILENO);
			dup2 (devNull, STDOUT_FILENO);
			dup2 (devNull, STDERR_FILENO);
		}
		// -noreset: without it the server resets when its last client leaves and
		// refuses connections meanwhile.
		execlp ("Xvfb", "Xvfb", "-displayfd", fdText.c_str (), "-screen", "0", screen.c_str (), "-nolisten", "tcp", "-noreset",
		        static_cast<char*> (nullptr));
		// Reached only when exec failed; _exit leaves the parent's stdio buffers and exit handlers
		// untouched.
		_exit (127);
	}
	// With the parent's write end closed, read returns 0 once the child exits, so a failed start
	// ends the loop instead of waiting.
	close (fds[1]);
	// The server writes its display number once it is ready.
	std::string number;
	pollfd p {fds[0], POLLIN, 0};
	while (number.find ('\n') == std::string::npos)
	{
		// Each wait gives up after 30 s of silence, and an interrupted poll is retried.
		const int ready = poll (&p, 1, 30000);
		if (ready < 0 && errno == EINTR)
			continue;
		if (ready <= 0)
			break;
		char buffer[32];
		const ssize_t n = read (fds[0], buffer, sizeof (buffer));
		if (n <= 0)
			break;
		number.append (buffer, static_cast<size_t> (n));
	}
	close (fds[0]);
	const auto end = number.find ('\n');
	// No newline, or nothing before it, means there is no display number; stop then reaps the
	// child.
	if (end == std::string::npos || end == 0)
	{
		failure = "Xvfb did not start (is the package xvfb installed?)";
		stop ();
		return false;
	}
	// For example, the text 99 followed by a newline gives ":99".
	name = ":" + number.substr (0, end);
	return true;
}

void XvfbServer::stop ()
{
	if (pid <= 0)
		return;
	kill (pid, SIGTERM);
	int status = 0;
	// waitpid is repeated when interrupted so that the child is reaped and leaves no zombie.
	while (waitpid (pid, &status, 0) < 0 && errno == EINTR)
	{
	}
	pid = -1;
}

} // namespace VstguiTestSupport
