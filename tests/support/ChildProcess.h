#pragma once
// Faults that reach a whole process (a file-size limit, a kill, a private mount) are injected in a
// child, so that they never reach the test program. The child runs a step and sends back a report.
#include <QByteArray>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <optional>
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

// Runs `step` in a forked child and returns what it reported; nothing when the child did not end
// normally (the test then fails).
inline std::optional<QByteArray> Run(const std::function<QByteArray()>& step) {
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
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child process did not end normally";
        return std::nullopt;
    }
    return report;
}

// Runs `step` in a child whose files may not grow beyond `bytes`.
inline std::optional<QByteArray> RunWithFileSizeLimit(rlim_t bytes, const std::function<QByteArray()>& step) {
    return Run([&] {
        LimitFileSize(bytes);
        return step();
    });
}

} // namespace childprocess
