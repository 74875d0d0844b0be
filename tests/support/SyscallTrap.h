#pragma once
// A seccomp filter for the rest of this process, whose trapped calls `handler` answers in their place
// (SIGSYS, with the registers in its context). Tests run it in a child: a filter cannot be taken back.
#include <csignal>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>

namespace syscalltrap {

template <std::size_t N>
inline bool Install(void (*handler)(int, siginfo_t*, void*), sock_filter (&filter)[N]) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    action.sa_flags = SA_SIGINFO;
    sock_fprog program{static_cast<unsigned short>(N), filter};
    return ::sigaction(SIGSYS, &action, nullptr) == 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace syscalltrap
