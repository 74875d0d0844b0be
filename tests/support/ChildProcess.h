#pragma once
// Faults that reach a whole process (a file-size limit, a kill, a private mount) are injected in a
// child, so that they never reach the test program. The child runs a step and sends back a report.
#include <QByteArray>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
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
