/*
 * Turns the arguments after the program name into Options through QCommandLineParser, which knows
 * the flag --vb5, the valued option --codepage and at most one project path. A parser error, a
 * code page outside 1 to 65535 and a second project path each end the parse early. Each such end
 * returns nothing and leaves its reason in the caller's string through fail.
 */
#include "platform/vbenv/Options.h"

#include <QCommandLineParser>

namespace vbenv {

namespace {

// The error pointer may be null, and then the reason is simply dropped; the caller still sees the
// empty optional.
std::optional<Options> fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return std::nullopt;
}

} // namespace

std::optional<Options> ParseOptions(const QStringList& arguments, QString* error) {
    QCommandLineParser parser;
    const QCommandLineOption vb5(QStringLiteral("vb5"), QStringLiteral("Report version 5.00."));
    const QCommandLineOption codePage(QStringLiteral("codepage"),
                                      QStringLiteral("The machine's ANSI code page for this run."),
                                      QStringLiteral("N"));
    parser.addOption(vb5);
    parser.addOption(codePage);
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("A project file to open."),
                                 QStringLiteral("[project.vbp]"));
    // QCommandLineParser::parse takes its first element as the program's name and skips it, so a
    // name is put in front of the caller's arguments; without it the first real argument would be
    // lost.
    if (!parser.parse(QStringList{QStringLiteral("vbenv")} + arguments))
        return fail(error, parser.errorText());
    Options options;
    options.vb5 = parser.isSet(vb5);
    if (parser.isSet(codePage)) {
        bool number = false;
        const int value = parser.value(codePage).toInt(&number);
        // toInt refuses text such as "abc" or "1.5", and the range check turns away 0, -1 and
        // 70000, so only 1 to 65535 reaches options.codePage.
        if (!number || value <= 0 || value > 65535)
            return fail(error, QStringLiteral("--codepage takes a code page number, not \"%1\"")
                                   .arg(parser.value(codePage)));
        options.codePage = value;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return fail(error, QStringLiteral("only one project can be opened"));
    if (!positional.isEmpty())
        options.project = positional.first();
    return options;
}

} // namespace vbenv
