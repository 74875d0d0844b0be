// A registration utility for the tool's tests. It appends the words it was started with (its own
// path first) as one JSON array to FakeRuns.txt in the machine folder, waits while FakeHold is there,
// then exits with the code FakeExitCode.txt holds: 0 without the file, a kill for "crash".
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <csignal>
#include <unistd.h>

int main(int argc, char** argv) {
    const QString machine = qEnvironmentVariable("VX_MACHINE") + QLatin1Char('/');
    QJsonArray words;
    for (int i = 0; i < argc; ++i)
        words.append(QString::fromLocal8Bit(argv[i]));
    QFile runs(machine + QStringLiteral("FakeRuns.txt"));
    if (!runs.open(QIODevice::WriteOnly | QIODevice::Append))
        return 99;
    runs.write(QJsonDocument(words).toJson(QJsonDocument::Compact) + '\n');
    runs.close();

    QElapsedTimer held;
    held.start();
    while (QFile::exists(machine + QStringLiteral("FakeHold")) && !held.hasExpired(60000))
        QThread::msleep(10);

    QFile code(machine + QStringLiteral("FakeExitCode.txt"));
    if (!code.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = code.readAll().trimmed();
    if (text == "crash")
        ::kill(::getpid(), SIGKILL);
    return text.toInt();
}
