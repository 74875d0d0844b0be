#pragma once
// Faults that reach a whole process (a file-size limit, a kill, a private mount) are injected in a
// child, so that they never reach the test program. The child runs a step and sends back a report.
#include <QByteArray>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

namespace childprocess {

// Writes beyond `bytes` fail with EFBIG (SIGXFSZ ignored), as on a disk with that much room.
inline void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// The folder made read-only in this process's own mount table (a child's: the test program's mounts
// stay as they are), as a folder on a read-only medium; false where no private mount can be made.
inline bool MountReadOnly(const QByteArray& folder) {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(folder.constData(), folder.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

// The renames this process may still make before the next one kills it.
inline int renamesLeft = 0;

inline void renameOrDie(int, siginfo_t*, void* context) {
#if defined(__x86_64__)
    greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    if (--renamesLeft == 0)
        ::_exit(0);
    const int saved = errno;
    const long done = ::syscall(SYS_renameat, AT_FDCWD, reinterpret_cast<const char*>(registers[REG_RDI]),
                                AT_FDCWD, reinterpret_cast<const char*>(registers[REG_RSI]));
    registers[REG_RAX] = done < 0 ? -errno : done;
    errno = saved;
#else
    (void)context;
#endif
}

// From here on, in this process, the `n`th rename(2) ends it as a kill would, the ones before it made;
// false where this cannot be arranged.
inline bool KillAtRename(int n) {
#if defined(__x86_64__)
    renamesLeft = n;
    struct sigaction action {};
    action.sa_sigaction = renameOrDie;
    action.sa_flags = SA_SIGINFO;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rename, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{sizeof filter / sizeof filter[0], filter};
    return ::sigaction(SIGSYS, &action, nullptr) == 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    (void)n;
    return false;
#endif
}

// A child started by Start, running while the test goes on.
struct Started {
    pid_t pid = -1;
    int channel = -1; // what the child reports comes through here
};

// Runs `step` in a forked child and returns at once; Finish waits for what it reported. Nothing when
// no child could be started.
inline std::optional<Started> Start(const std::function<QByteArray()>& step) {
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(channel[0]);
        const QByteArray report = step();
        for (qsizetype done = 0; done < report.size();) {
            const ssize_t n = ::write(channel[1], report.constData() + done, size_t(report.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    return Started{child, channel[0]};
}

// What the child reported; nothing when it did not end normally (the test then fails).
inline std::optional<QByteArray> Finish(const Started& child) {
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(child.channel, buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(child.channel);
    int status = 0;
    if (::waitpid(child.pid, &status, 0) != child.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child process did not end normally";
        return std::nullopt;
    }
    return report;
}

// Runs `step` in a forked child and returns what it reported; nothing when the child did not end
// normally (the test then fails).
inline std::optional<QByteArray> Run(const std::function<QByteArray()>& step) {
    const auto child = Start(step);
    return child ? Finish(*child) : std::nullopt;
}

// Runs `step` in a child whose files may not grow beyond `bytes`.
inline std::optional<QByteArray> RunWithFileSizeLimit(rlim_t bytes, const std::function<QByteArray()>& step) {
    return Run([&] {
        LimitFileSize(bytes);
        return step();
    });
}

// Runs `step` in a child that is ended (and the test fails) when it has not reported within `seconds`:
// a step that hangs or reads without end.
inline std::optional<QByteArray> RunWithin(unsigned seconds, const std::function<QByteArray()>& step) {
    return Run([&] {
        ::alarm(seconds);
        return step();
    });
}

} // namespace childprocess
