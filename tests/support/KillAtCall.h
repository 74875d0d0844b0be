#pragma once
// A kill at a chosen moment of a save: from the call on, in this process, the n-th rename(2) or
// unlink(2) ends it as a kill would, the calls before it made (or holds it there, HoldAt); or the n-th
// renameat(2), by which a restore puts a file back in the folder it holds. Run it in a child
// (childprocess::Run): the filter stays for the rest of the process.
#include "tests/support/SyscallTrap.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace killatcall {

enum class Call { Rename, Unlink, RenameAt };

// The calls of that kind this process may still make before the next one kills it.
inline int callsLeft = 0;
// Where set (HoldAt), that call is not a kill: the process says so through `heldChannel` and waits
// for a byte through `resumeChannel`, then makes the call and goes on.
inline int heldChannel = -1;
inline int resumeChannel = -1;

inline void callOrDie(int, siginfo_t* info, void* context) {
#if defined(__x86_64__)
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    if (--callsLeft == 0) {
        char byte = 'h';
        if (resumeChannel < 0 || ::write(heldChannel, &byte, 1) != 1 || ::read(resumeChannel, &byte, 1) != 1)
            ::_exit(0);
    }
    const int saved = errno;
    const auto first = reinterpret_cast<const char*>(registers[REG_RDI]);
    // Each call is made again as one the filter lets through.
    long done = 0;
    if (info->si_syscall == SYS_renameat)
        done = ::syscall(SYS_renameat2, registers[REG_RDI], registers[REG_RSI], registers[REG_RDX],
                         registers[REG_R10], 0);
    else if (info->si_syscall == SYS_rename)
        done = ::syscall(SYS_renameat, AT_FDCWD, first, AT_FDCWD,
                         reinterpret_cast<const char*>(registers[REG_RSI]));
    else
        done = ::syscall(SYS_unlinkat, AT_FDCWD, first, 0);
    registers[REG_RAX] = done < 0 ? -errno : done;
    errno = saved;
#else
    (void)info;
    (void)context;
#endif
}

// Kills this process at its `n`th call of that kind; with `refuseLinks`, link(2) fails as on a file
// system without hard links, so that kept copies are copies. False where this cannot be arranged.
inline bool KillAt(Call call, int n, bool refuseLinks = false) {
#if defined(__x86_64__)
    callsLeft = n;
    const __u32 trapped = call == Call::Rename     ? SYS_rename
                          : call == Call::RenameAt ? SYS_renameat
                                                   : SYS_unlink;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, trapped, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_link, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, refuseLinks ? SECCOMP_RET_ERRNO | EPERM : SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return syscalltrap::Install(callOrDie, filter);
#else
    (void)call;
    (void)n;
    (void)refuseLinks;
    return false;
#endif
}

// Holds this process at its `n`th call of that kind, a save under way, while another program acts:
// it writes a byte to `held`, and makes the call once a byte comes through `resume`.
inline bool HoldAt(Call call, int n, int held, int resume) {
    heldChannel = held;
    resumeChannel = resume;
    return KillAt(call, n);
}

} // namespace killatcall
