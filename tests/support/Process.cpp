// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "Process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ebo::test {

int RunInChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    // Only the child runs body; _exit hands its result to the parent as the exit status, of which
    // only the low 8 bits survive.
    if (child == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal reports 128 plus its number, as shells do: SIGKILL gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool BecomeNobody()
{
    if (::geteuid() != 0)
        return false;
    const gid_t groups[] = {NoGroup, UsersGroup};
    // Groups and group id change first, because once setuid has given up root, setgroups and
    // setgid would be refused.
    return ::setgroups(2, groups) == 0 && ::setgid(NoGroup) == 0 && ::setuid(Nobody) == 0;
}

}  // namespace ebo::test
