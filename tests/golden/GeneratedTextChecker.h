#pragma once
// The generated Visual Basic cannot be run here, so what it promises is checked in its text, procedure
// by procedure:
// - a documented error (DoRaiseError, Err.Raise of an object error) is raised only while no handler of the
// procedure is
//   enabled, since an enabled handler would swallow it (Resume Next) or turn it into another error;
//   inside a handler that only an error reaches, a raise leaves the procedure as it should;
// - every name a procedure uses is declared in it, as a parameter, at module level, in the support
//   module or by the language, so the module compiles under Option Explicit;
// - in a class that enumerates through a collection built on demand, every public procedure that
//   changes the records, their items or their order drops that collection (itself or through a
//   procedure it calls), and the collection is built without keys;
// - every field taken from a record of the list names a field of its record type, every Attribute line
//   stands where the environment keeps it, and a module declares each name once;
// - no Public procedure of a class takes or returns a record a standard module declares, which the
//   platform refuses in any project, and Set assigns no variable declared with a value type, whether
//   its library's name qualifies it or not;
// - no record, nor an array of records, passes through a Variant;
// - no event is declared Friend, no interface that a module implements has a public member whose name
//   holds "_", and no attribute string is cut over lines.
// The walk follows the text line by line; it is no interpreter, but the generated procedures are
// straight enough for their handler state to be read in order.
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

namespace generatedtext {

struct Finding {
    QString procedure;
    QString what;
};

struct Procedure {
    QString name;
    QString header;
    bool isPrivate = false;
    QStringList body; // the lines after the header, comments and strings removed, continuations joined
};

// The words the language gives: statements, operators, functions, constants and objects.
inline const QSet<QString>& LanguageNames() {
    static const QSet<QString> names = [] {
        const char* const words[] = {
            // statements and operators
            "and",
            "as",
            "attribute",
            "byref",
            "byval",
            "call",
            "case",
            "const",
            "declare",
            "dim",
            "do",
            "each",
            "else",
            "elseif",
            "end",
            "enum",
            "erase",
            "error",
            "event",
            "exit",
            "explicit",
            "false",
            "for",
            "friend",
            "function",
            "get",
            "global",
            "gosub",
            "goto",
            "if",
            "implements",
            "in",
            "is",
            "let",
            "lib",
            "alias",
            "like",
            "loop",
            "me",
            "mod",
            "new",
            "next",
            "not",
            "nothing",
            "on",
            "option",
            "optional",
            "or",
            "paramarray",
            "preserve",
            "private",
            "property",
            "public",
            "raiseevent",
            "redim",
            "resume",
            "select",
            "set",
            "static",
            "step",
            "stop",
            "sub",
            "then",
            "to",
            "true",
            "type",
            "typeof",
            "until",
            "wend",
            "while",
            "with",
            "withevents",
            "xor",
            "eqv",
            "imp",
            "open",
            "close",
            "put",
            "binary",
            "access",
            "read",
            "write",
            "lock",
            "shared",
            "input",
            "output",
            "append",
            "base",
            "compare",
            "text",
            "kill",
            "len",
            "any",
            "empty",
            "null",
            // types
            "boolean",
            "byte",
            "currency",
            "date",
            "double",
            "integer",
            "long",
            "object",
            "single",
            "string",
            "variant",
            "collection",
            "iunknown",
            "stdpicture",
            "stdfont",
            // functions
            "abs",
            "array",
            "asc",
            "ascw",
            "cbool",
            "cbyte",
            "ccur",
            "cdate",
            "cdbl",
            "chr",
            "chrw",
            "cint",
            "clng",
            "csng",
            "cstr",
            "cvar",
            "cverr",
            "err",
            "eof",
            "filelen",
            "fix",
            "format",
            "freefile",
            "hex",
            "iif",
            "instr",
            "instrrev",
            "int",
            "isarray",
            "isdate",
            "isempty",
            "iserror",
            "ismissing",
            "isnull",
            "isnumeric",
            "isobject",
            "lbound",
            "lcase",
            "left",
            "lenb",
            "lset",
            "ltrim",
            "mid",
            "midb",
            "now",
            "objptr",
            "randomize",
            "replace",
            "right",
            "rnd",
            "rset",
            "rtrim",
            "space",
            "split",
            "strcomp",
            "strconv",
            "string",
            "strptr",
            "timer",
            "trim",
            "typename",
            "ubound",
            "ucase",
            "val",
            "varptr",
            "vartype",
            "debug",
            "app",
            "time",
            "createobject",
            "switch",
            "dir",
            "lof",
            "addressof",
            // constants
            "vbarray",
            "vbbinarycompare",
            "vbboolean",
            "vbbyte",
            "vbcrlf",
            "vbcurrency",
            "vbdataobject",
            "vbdate",
            "vbdecimal",
            "vbdouble",
            "vbempty",
            "vberror",
            "vbinteger",
            "vblong",
            "vbnull",
            "vbnullchar",
            "vbnullstring",
            "vbcr",
            "vbobject",
            "vbobjecterror",
            "vbsingle",
            "vbstring",
            "vbtextcompare",
            "vbunicode",
            "vbfromunicode",
            "vbuserdefinedtype",
            "vbvariant",
            "vbdatabasecompare",
        };
        QSet<QString> set;
        for (const char* word : words)
            set.insert(QString::fromLatin1(word));
        return set;
    }();
    return names;
}

// The line without its comment and with every string literal emptied.
inline QString CodeOf(const QString& line) {
    QString code;
    bool inString = false;
    for (const QChar c : line) {
        if (c == u'"') {
            inString = !inString;
            code += c;
        } else if (inString) {
            continue;
        } else if (c == u'\'') {
            break;
        } else {
            code += c;
        }
    }
    const QString trimmed = code.trimmed();
    if (trimmed.startsWith(QLatin1String("Rem "), Qt::CaseInsensitive) || trimmed.startsWith(u'#') ||
        trimmed.startsWith(QLatin1String("Attribute "), Qt::CaseInsensitive))
        return QString();
    return code;
}

// The module's lines as code, continuations joined. Lines of a conditional block whose constant no
// active #Const sets are not compiled (the debug code stands in such blocks), so they are left out.
inline QStringList CodeLines(const QString& text) {
    static const QRegularExpression constant(QStringLiteral(R"(^\s*#Const\s+(\w+)\s*=\s*[1-9-])"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ifLine(QStringLiteral(R"(^\s*#If\s+(\w+)\s+Then)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression elseLine(QStringLiteral(R"(^\s*#Else\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression endIfLine(QStringLiteral(R"(^\s*#End\s+If\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QSet<QString> defined;
    std::vector<bool> compiled{true};
    QStringList lines;
    QString pending;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (const auto c = constant.match(line); c.hasMatch())
            defined.insert(c.captured(1).toLower());
        if (const auto c = ifLine.match(line); c.hasMatch()) {
            compiled.push_back(compiled.back() && defined.contains(c.captured(1).toLower()));
            continue;
        }
        if (elseLine.match(line).hasMatch() && compiled.size() > 1) {
            compiled.back() = compiled[compiled.size() - 2] && !compiled.back();
            continue;
        }
        if (endIfLine.match(line).hasMatch() && compiled.size() > 1) {
            compiled.pop_back();
            continue;
        }
        if (!compiled.back())
            continue;
        line = CodeOf(line);
        if (line.endsWith(QLatin1String(" _"))) {
            pending += line.chopped(1);
            continue;
        }
        lines << pending + line;
        pending.clear();
    }
    return lines;
}

inline const QRegularExpression& ProcedureHeader() {
    static const QRegularExpression re(
        QStringLiteral(
            R"(^\s*(?:(Public|Private|Friend)\s+)?(?:Static\s+)?(?:Sub|Function|Property\s+(?:Get|Let|Set))\s+(\w+)\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

inline const QRegularExpression& ProcedureEnd() {
    static const QRegularExpression re(QStringLiteral(R"(^\s*End\s+(Sub|Function|Property)\s*$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The procedures of a module (or of a fragment of one) and the lines outside them.
struct Module {
    std::vector<Procedure> procedures;
    QStringList moduleLines;
};

inline Module Split(const QString& text) {
    Module module;
    Procedure* current = nullptr;
    for (const QString& line : CodeLines(text)) {
        if (!current) {
            const auto match = ProcedureHeader().match(line);
            if (match.hasMatch() && !line.contains(QLatin1String("Declare "), Qt::CaseInsensitive)) {
                module.procedures.push_back(
                    {match.captured(2),
                     line,
                     match.captured(1).compare(QLatin1String("Private"), Qt::CaseInsensitive) == 0,
                     {}});
                current = &module.procedures.back();
            } else {
                module.moduleLines << line;
            }
        } else if (ProcedureEnd().match(line).hasMatch()) {
            current = nullptr;
        } else {
            current->body << line;
        }
    }
    return module;
}

inline QString Word(const QString& name) {
    QString word = name.toLower();
    while (!word.isEmpty() && QStringLiteral("$%&!#@").contains(word.back()))
        word.chop(1);
    return word;
}

// The comma-separated parts of a list, commas inside parentheses (array bounds, calls) aside.
inline QStringList TopLevelParts(const QString& list) {
    QStringList parts;
    int depth = 0;
    QString part;
    for (const QChar c : list) {
        if (c == u'(')
            ++depth;
        if (c == u')')
            --depth;
        if (c == u',' && depth == 0) {
            parts << part;
            part.clear();
        } else {
            part += c;
        }
    }
    parts << part;
    return parts;
}

// The names a parameter list or a declaration statement declares: the first word of each
// comma-separated part, after Optional, ByVal, ByRef, ParamArray, WithEvents.
inline QStringList DeclaredIn(const QString& list) {
    static const QRegularExpression first(
        QStringLiteral(R"(^\s*(?:(?:Optional|ByVal|ByRef|ParamArray|WithEvents|Preserve)\s+)*(\w+[$%&!#@]?))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QString& part : TopLevelParts(list)) {
        if (const auto match = first.match(part); match.hasMatch())
            names << Word(match.captured(1));
    }
    return names;
}

inline QString ParameterList(const QString& header) {
    const qsizetype open = header.indexOf(u'(');
    int depth = 0;
    for (qsizetype i = open; i < header.size(); ++i) {
        if (header[i] == u'(')
            ++depth;
        if (header[i] == u')' && --depth == 0)
            return header.mid(open + 1, i - open - 1);
    }
    return QString();
}

// The names a line declares: Dim, Static, Private, Public, Global, Const, ReDim, Type, Enum, Event,
// Declare.
inline QStringList DeclarationsOf(const QString& line) {
    static const QRegularExpression decl(
        QStringLiteral(
            R"(^\s*(?:(?:Public|Private|Global|Friend)\s+)?(?:Dim|Static|Const|ReDim(?:\s+Preserve)?|WithEvents)?\s*(.*)$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression named(
        QStringLiteral(
            R"(^\s*(?:(?:Public|Private|Global|Friend)\s+)?(?:Type|Enum|Event|Declare\s+(?:Sub|Function))\s+(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression starts(
        QStringLiteral(R"(^\s*(?:Public|Private|Global|Dim|Static|Const|ReDim)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto namedMatch = named.match(line);
    if (namedMatch.hasMatch())
        return {Word(namedMatch.captured(1))};
    if (!starts.match(line).hasMatch())
        return {};
    return DeclaredIn(decl.match(line).captured(1));
}

// The names a line uses as variables, constants or procedures: words not after a dot, not type names,
// not labels, not named arguments.
inline QStringList NamesUsedIn(const QString& line) {
    static const QRegularExpression word(QStringLiteral(R"(\w+[$%&!#@]?)"));
    static const QRegularExpression label(QStringLiteral(R"(^\s*\w+:\s*$)"));
    if (label.match(line).hasMatch())
        return {};
    QStringList names;
    QString previous;
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const auto match = it.next();
        const QString name = match.captured();
        const qsizetype start = match.capturedStart();
        const QString after = line.mid(match.capturedEnd(), 2);
        const bool member = start > 0 && QStringLiteral(".&[").contains(line[start - 1]);
        const bool typeName = previous == QLatin1String("as") || previous == QLatin1String("new");
        const bool target = previous == QLatin1String("goto") || previous == QLatin1String("gosub") ||
                            previous == QLatin1String("resume");
        const bool number = name[0].isDigit();
        if (!member && !typeName && !target && !number && after != QLatin1String(":="))
            names << Word(name);
        previous = Word(name);
    }
    return names;
}

// What the golden modules of a project declare for one another: the support module's public names,
// and, for fragments, the module-level names and procedures a generated class has.
struct Context {
    QSet<QString> names;
    QSet<QString> droppers; // procedures that drop the enumerator collection
    // A fragment stands without its class's data section, which declares a private field "m" + name for
    // every class-level member; a fragment's fields are taken as declared there.
    bool fieldsDeclaredElsewhere = false;
    // The record types the project's standard modules declare (Type ... End Type), in lower case.
    QSet<QString> recordTypes;
    // The enumerations the project's standard modules declare (Enum ... End Enum), in lower case.
    QSet<QString> enumTypes;
    // The interfaces the project's modules implement, in lower case.
    QSet<QString> implemented;
};

inline void AddModuleNames(Context& context, const Module& module) {
    for (const QString& line : module.moduleLines)
        for (const QString& name : DeclarationsOf(line))
            context.names.insert(name);
    for (const Procedure& p : module.procedures)
        context.names.insert(Word(p.name));
}

inline bool DropsCollectionLine(const QString& line) {
    static const QRegularExpression re(QStringLiteral(R"(Set\s+mCollection\s*=\s*Nothing)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(line).hasMatch();
}

// A line that changes what an enumeration yields: the items, their number or their order.
inline bool ChangesRecordsLine(const QString& line) {
    static const QRegularExpression re(
        QStringLiteral(
            R"(^\s*(?:Set\s+)?DataArr\([^)]*\)\.Item\s*=|^\s*mCount\s*=|ReDim\s+(?:Preserve\s+)?DataArr\b|VX_CopyMemory\s+ByVal\s+VarPtr\(DataArr|VX_ShellSortAny\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(line).hasMatch();
}

// The names a procedure declares for itself: its own name, its parameters and its locals.
inline QSet<QString> LocalNames(const Procedure& p) {
    QSet<QString> declared;
    for (const QString& name : DeclaredIn(ParameterList(p.header)))
        declared.insert(name);
    declared.insert(Word(p.name));
    for (const QString& line : p.body)
        for (const QString& name : DeclarationsOf(line))
            declared.insert(name);
    return declared;
}

inline QSet<QString> Calls(const Procedure& p, const QSet<QString>& procedures) {
    const QSet<QString> locals = LocalNames(p);
    QSet<QString> called;
    for (const QString& line : p.body)
        for (const QString& name : NamesUsedIn(line))
            if (procedures.contains(name) && !locals.contains(name))
                called.insert(name);
    return called;
}

// The procedures that satisfy `direct` themselves or through a procedure of the module they call.
template <class Direct>
QSet<QString> Closure(const std::vector<Procedure>& procedures, const QSet<QString>& seed, Direct direct) {
    QSet<QString> names = seed;
    for (const Procedure& p : procedures)
        names.insert(Word(p.name));
    QSet<QString> result = seed;
    for (const Procedure& p : procedures)
        if (std::any_of(p.body.begin(), p.body.end(), direct))
            result.insert(Word(p.name));
    for (bool grew = true; grew;) {
        grew = false;
        for (const Procedure& p : procedures) {
            if (result.contains(Word(p.name)))
                continue;
            if (Calls(p, names).intersects(result)) {
                result.insert(Word(p.name));
                grew = true;
            }
        }
    }
    return result;
}

inline void CheckHandlers(const Procedure& p, std::vector<Finding>& findings) {
    static const QRegularExpression onError(QStringLiteral(R"(\bOn\s+Error\s+(GoTo\s+(\w+)|Resume\s+Next))"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plainGoTo(QStringLiteral(R"((?<!Error\s)\bGoTo\s+(\w+))"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression label(QStringLiteral(R"(^\s*(\w+):\s*$)"));
    static const QRegularExpression resume(QStringLiteral(R"(^\s*Resume\b(?!\s+Next\b))"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression raise(
        QStringLiteral(R"(\bDoRaiseError\s+285\d\d|\bErr\.Raise\s+vbObjectError\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> handlers;
    QSet<QString> jumpedTo;
    for (const QString& line : p.body) {
        const auto on = onError.match(line);
        if (on.hasMatch() && !on.captured(2).isEmpty() && on.captured(2) != QLatin1String("0"))
            handlers.insert(on.captured(2).toLower());
        for (auto it = plainGoTo.globalMatch(line); it.hasNext();)
            jumpedTo.insert(it.next().captured(1).toLower());
    }
    QString state; // empty: no handler; "resume next"; or the label of the enabled handler
    QString handler;
    bool inHandler = false;
    for (const QString& line : p.body) {
        const auto on = onError.match(line);
        if (on.hasMatch()) {
            const QString target = on.captured(2).toLower();
            state = on.captured(1).startsWith(QLatin1String("Resume"), Qt::CaseInsensitive)
                        ? QStringLiteral("resume next")
                        : (target == QLatin1String("0") ? QString() : target);
            if (!state.isEmpty() && state != QLatin1String("resume next"))
                handler = state;
            inHandler = false;
        }
        const auto at = label.match(line);
        if (at.hasMatch()) {
            const QString name = at.captured(1).toLower();
            inHandler = handlers.contains(name) && !jumpedTo.contains(name);
        }
        if (resume.match(line).hasMatch())
            inHandler = false;
        if (raise.match(line).hasMatch() && !state.isEmpty() && !inHandler)
            findings.push_back(
                {p.name,
                 QStringLiteral("raises while the handler '%1' is enabled: %2").arg(state, line.trimmed())});
    }
}

inline void CheckDeclarations(const Procedure& p, const Context& context, const QSet<QString>& moduleNames,
                              std::vector<Finding>& findings) {
    const QSet<QString> declared = LocalNames(p);
    QSet<QString> reported;
    for (const QString& line : p.body) {
        for (const QString& name : NamesUsedIn(line)) {
            if (declared.contains(name) || moduleNames.contains(name) || context.names.contains(name) ||
                LanguageNames().contains(name) || reported.contains(name))
                continue;
            if (context.fieldsDeclaredElsewhere && name.size() > 1 && name.startsWith(u'm'))
                continue;
            reported.insert(name);
            findings.push_back(
                {p.name, QStringLiteral("uses '%1', declared nowhere: %2").arg(name, line.trimmed())});
        }
    }
}

inline void CheckEnumerator(const Module& module, const Context& context, std::vector<Finding>& findings) {
    static const QRegularExpression keyedAdd(QStringLiteral(R"(mCollection\.Add\s+[^,]+,)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QSet<QString> droppers = Closure(module.procedures, context.droppers, DropsCollectionLine);
    const QSet<QString> changers = Closure(module.procedures, {}, ChangesRecordsLine);
    for (const Procedure& p : module.procedures) {
        for (const QString& line : p.body)
            if (keyedAdd.match(line).hasMatch())
                findings.push_back(
                    {p.name, QStringLiteral("builds the enumerator with keys: ") + line.trimmed()});
        if (!p.isPrivate && changers.contains(Word(p.name)) && !droppers.contains(Word(p.name)))
            findings.push_back(
                {p.name, QStringLiteral("changes the records but keeps the enumerator collection")});
    }
}

// --- keys, array fields and records, as the platform takes them ------------------------------------

// The record types a module declares: the name after Type.
inline QSet<QString> RecordTypesOf(const Module& module) {
    static const QRegularExpression type(QStringLiteral(R"(^\s*(?:(?:Public|Private)\s+)?Type\s+(\w+)\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QSet<QString> types;
    for (const QString& line : module.moduleLines) {
        const auto match = type.match(line);
        if (match.hasMatch())
            types.insert(Word(match.captured(1)));
    }
    return types;
}

inline void AddRecordTypes(Context& context, const Module& module) {
    context.recordTypes.unite(RecordTypesOf(module));
}

inline void AddImplemented(Context& context, const Module& module) {
    static const QRegularExpression implements(QStringLiteral(R"(^\s*Implements\s+(\w+)\s*$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : module.moduleLines)
        if (const auto match = implements.match(line); match.hasMatch())
            context.implemented.insert(Word(match.captured(1)));
}

inline void AddEnumTypes(Context& context, const Module& module) {
    static const QRegularExpression enumLine(
        QStringLiteral(R"(^\s*(?:(?:Public|Private)\s+)?Enum\s+(\w+)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : module.moduleLines)
        if (const auto match = enumLine.match(line); match.hasMatch())
            context.enumTypes.insert(Word(match.captured(1)));
}

// The fields of the module's record types: name and declared type, with "()" kept for an array.
inline QHash<QString, QString> RecordFieldTypes(const Module& module) {
    static const QRegularExpression opening(QStringLiteral(R"(^\s*(?:(?:Public|Private)\s+)?Type\s+\w+\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closing(QStringLiteral(R"(^\s*End\s+Type\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression field(QStringLiteral(R"(^\s*(\w+)\s*(\([^)]*\))?\s+As\s+(\w+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> fields;
    bool inside = false;
    for (const QString& line : module.moduleLines) {
        if (opening.match(line).hasMatch()) {
            inside = true;
        } else if (closing.match(line).hasMatch()) {
            inside = false;
        } else if (inside) {
            const auto match = field.match(line);
            if (match.hasMatch())
                fields.insert(Word(match.captured(1)),
                              Word(match.captured(3)) +
                                  (match.captured(2).isEmpty() ? QString() : QStringLiteral("()")));
        }
    }
    return fields;
}

// A key declared with a type other than String holds no characters of its own: Len gives the size of
// the number and StrPtr the address of a temporary text of it, so its text is hashed in a String.
inline void CheckTypedKey(const Procedure& p, std::vector<Finding>& findings) {
    static const QRegularExpression typed(QStringLiteral(R"(\bKey\s+As\s+(\w+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression onKey(QStringLiteral(R"(\b(?:StrPtr|LenB?)\s*\(\s*Key\s*\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const auto match = typed.match(ParameterList(p.header));
    if (!match.hasMatch() || Word(match.captured(1)) == QLatin1String("string"))
        return;
    for (const QString& line : p.body)
        if (onKey.match(line).hasMatch())
            findings.push_back({p.name, QStringLiteral("reads the characters of a key As %1 itself: %2")
                                            .arg(match.captured(1), line.trimmed())});
}

// VarPtr takes no array: an array field can be no sort field.
inline void CheckArrayFieldAddress(const Module& module, std::vector<Finding>& findings) {
    static const QRegularExpression address(
        QStringLiteral(R"(VarPtr\s*\(\s*DataArr\s*\([^)]*\)\.(\w+)\s*\))"),
        QRegularExpression::CaseInsensitiveOption);
    const QHash<QString, QString> fields = RecordFieldTypes(module);
    for (const Procedure& p : module.procedures)
        for (const QString& line : p.body)
            for (auto it = address.globalMatch(line); it.hasNext();)
                if (fields.value(Word(it.next().captured(1))).endsWith(QLatin1String("()")))
                    findings.push_back(
                        {p.name, QStringLiteral("takes VarPtr of an array field: ") + line.trimmed()});
}

// True when `name` stands in the line as a whole value (with its index, if any), not as the record
// whose member is read: "mStamp", "WhenArr", ".When", but not "DataArr(i).Key".
inline bool UsesWholeValue(const QString& line, const QString& name, bool field) {
    const QRegularExpression word(
        QStringLiteral(R"((?:^|[^\w.])(%1%2)\b)")
            .arg(field ? QStringLiteral("\\.") : QString(), QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = word.globalMatch(line); it.hasNext();) {
        qsizetype at = it.next().capturedEnd(1);
        while (at < line.size() && line[at] == u' ')
            ++at;
        if (at < line.size() && line[at] == u'(') {
            int depth = 0;
            for (; at < line.size(); ++at) {
                if (line[at] == u'(')
                    ++depth;
                if (line[at] == u')' && --depth == 0) {
                    ++at;
                    break;
                }
            }
        }
        if (at >= line.size() || line[at] != u'.')
            return true;
    }
    return false;
}

// A record declared in a standard module cannot be assigned to or from a Variant, nor passed where one
// is expected, and neither can an array of them: the property bag and the copy routines take every
// value through a Variant. The records are the variables, locals and fields declared with a record
// type of the project or of the module, or as arrays of one.
inline void CheckRecordThroughVariant(const Module& module, const Context& context,
                                      std::vector<Finding>& findings) {
    static const QRegularExpression conduit(
        QStringLiteral(
            R"(\b(?:ReadProperty|WriteProperty|CopyItemValue|VXWriteToBuffer|VXReadFromBuffer|CVar)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression declared(
        QStringLiteral(R"(^\s*(?:Public|Private|Dim|Static)\s+(\w+)\s*(?:\([^)]*\))?\s+As\s+(\w+)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QSet<QString> types = context.recordTypes + RecordTypesOf(module);
    const auto recordsDeclaredIn = [&](const QStringList& lines) {
        QStringList names;
        for (const QString& line : lines) {
            const auto match = declared.match(line);
            if (match.hasMatch() && types.contains(Word(match.captured(2))))
                names << match.captured(1);
        }
        return names;
    };
    const QStringList moduleRecords = recordsDeclaredIn(module.moduleLines);
    QStringList fieldRecords;
    const QHash<QString, QString> fields = RecordFieldTypes(module);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        QString type = it.value();
        if (type.endsWith(QLatin1String("()")))
            type.chop(2);
        if (types.contains(type))
            fieldRecords << it.key();
    }
    for (const Procedure& p : module.procedures) {
        const QStringList variables = moduleRecords + recordsDeclaredIn(p.body);
        for (const QString& line : p.body) {
            if (!conduit.match(line).hasMatch())
                continue;
            const bool passes =
                std::any_of(variables.begin(), variables.end(),
                            [&](const QString& name) { return UsesWholeValue(line, name, false); }) ||
                std::any_of(fieldRecords.begin(), fieldRecords.end(),
                            [&](const QString& name) { return UsesWholeValue(line, name, true); });
            if (passes)
                findings.push_back(
                    {p.name, QStringLiteral("passes a record through a Variant: ") + line.trimmed()});
        }
    }
}

// --- what a class may declare and assign, as the platform compiles it ----------------------------------

// The value types a project uses without declaring them: the language's own and those of the
// platform's libraries (their enumerations and the OLE aliases), in lower case.
inline const QSet<QString>& ValueTypeNames() {
    static const QSet<QString> names = [] {
        const char* const words[] = {
            "boolean", "byte", "currency", "date", "double", "integer", "long", "single", "string",
            "vbappwinstyle", "vbcalendar", "vbcalltype", "vbcomparemethod", "vbdatetimeformat",
            "vbdayofweek", "vbfileattribute", "vbfirstweekofyear", "vbimestatus", "vbmsgboxresult",
            "vbmsgboxstyle", "vbqueryclose", "vbstrconv", "vbtristate", "vbvartype", "colorconstants",
            "formshowconstants", "keycodeconstants", "systemcolorconstants", "alignconstants",
            "alignmentconstants", "borderstyleconstants", "mousepointerconstants", "scalemodeconstants",
            "shiftconstants", "ole_color", "ole_handle", "ole_tristate", "ole_optexclusive",
            "ole_cancelbool", "ole_enabledefaultbool", "ole_xpos_pixels", "ole_ypos_pixels",
            "ole_xsize_pixels", "ole_ysize_pixels", "ole_xpos_himetric", "ole_ypos_himetric",
            "ole_xsize_himetric", "ole_ysize_himetric", "ole_xpos_container", "ole_ypos_container",
            "ole_xsize_container", "ole_ysize_container", "loadpictureconstants",
        };
        QSet<QString> set;
        for (const char* word : words)
            set.insert(QString::fromLatin1(word));
        return set;
    }();
    return names;
}

// The names a parameter list or a declaration list declares with a type, and that type in lower case,
// with the library's name where one qualifies it.
inline QHash<QString, QString> TypedNamesIn(const QString& list) {
    static const QRegularExpression typed(
        QStringLiteral(
            R"(^\s*(?:(?:Optional|ByVal|ByRef|ParamArray|WithEvents)\s+)*(\w+)[$%&!#@]?\s*(?:\([^)]*\))?\s+As\s+(?:New\s+)?(\w+(?:\.\w+)?))"),
        QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QString> names;
    for (const QString& part : TopLevelParts(list)) {
        if (const auto match = typed.match(part); match.hasMatch())
            names.insert(Word(match.captured(1)), Word(match.captured(2)));
    }
    return names;
}

// The variables a declaration statement declares, with their types: Dim, Static, Private, Public,
// Global (not the Type, Enum, Event, Declare and Const statements, nor a procedure).
inline QHash<QString, QString> TypedDeclarationsOf(const QString& line) {
    static const QRegularExpression decl(
        QStringLiteral(
            R"(^\s*(?:(?:Public|Private|Global|Dim|Static)\s+)+(?!(?:Type|Enum|Event|Declare|Const|Sub|Function|Property)\b)(.*)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = decl.match(line);
    return match.hasMatch() ? TypedNamesIn(match.captured(1)) : QHash<QString, QString>();
}

// The type after the parameter list of a Function or Property Get header, in lower case; empty for
// any other.
inline QString ReturnTypeOf(const QString& header) {
    static const QRegularExpression returns(QStringLiteral(R"(^\)\s*As\s+(?:New\s+)?(\w+(?:\.\w+)?))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const qsizetype open = header.indexOf(u'(');
    qsizetype close = -1;
    int depth = 0;
    for (qsizetype i = open; open >= 0 && i < header.size(); ++i) {
        if (header[i] == u'(')
            ++depth;
        if (header[i] == u')' && --depth == 0) {
            close = i;
            break;
        }
    }
    if (close < 0)
        return QString();
    const auto match = returns.match(header.mid(close));
    return match.hasMatch() ? Word(match.captured(1)) : QString();
}

// A standard module's text begins with its name attribute; a class's with its header block, and a
// fragment of a class with neither.
inline bool IsStandardModuleText(const QString& text) {
    return text.trimmed().startsWith(QLatin1String("Attribute VB_Name"), Qt::CaseInsensitive);
}

// A Public procedure of a class (Public is the default) can neither take nor return a record type of a
// standard module: the platform refuses the module, whatever the project's kind.
inline void CheckPublicRecords(const Module& module, const Context& context, std::vector<Finding>& findings) {
    for (const Procedure& p : module.procedures) {
        const auto scope = ProcedureHeader().match(p.header).captured(1);
        if (!scope.isEmpty() && scope.compare(QLatin1String("Public"), Qt::CaseInsensitive) != 0)
            continue;
        QStringList types = TypedNamesIn(ParameterList(p.header)).values();
        types << ReturnTypeOf(p.header);
        for (const QString& type : types)
            if (context.recordTypes.contains(type)) {
                findings.push_back({p.name, QStringLiteral("Public procedure with the record type %1: %2")
                                                .arg(type, p.header.trimmed())});
                break;
            }
    }
}

// Set assigns an object reference: a variable, parameter or function result declared with a value type
// (the language's, a library's with or without the library's name, an enumeration of the project) or a
// record takes none.
inline void CheckSetOfValues(const Module& module, const Context& context, std::vector<Finding>& findings) {
    static const QRegularExpression setStatement(QStringLiteral(R"(\bSet\s+(\w+)[$%&!#@]?\s*=)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression library(QStringLiteral(R"(^(?:stdole|vba|vbrun)\.(\w+)$)"));
    const QSet<QString> records = context.recordTypes + RecordTypesOf(module);
    const auto isValue = [&](const QString& type) {
        if (const auto qualified = library.match(type); qualified.hasMatch())
            return ValueTypeNames().contains(qualified.captured(1));
        return ValueTypeNames().contains(type) || context.enumTypes.contains(type) || records.contains(type);
    };
    QHash<QString, QString> moduleTypes;
    for (const QString& line : module.moduleLines)
        moduleTypes.insert(TypedDeclarationsOf(line));
    for (const Procedure& p : module.procedures) {
        QHash<QString, QString> types = moduleTypes;
        if (const QString returned = ReturnTypeOf(p.header); !returned.isEmpty())
            types.insert(Word(p.name), returned);
        types.insert(TypedNamesIn(ParameterList(p.header)));
        for (const QString& line : p.body)
            types.insert(TypedDeclarationsOf(line));
        for (const QString& line : p.body)
            for (auto it = setStatement.globalMatch(line); it.hasNext();) {
                const QString name = Word(it.next().captured(1));
                if (types.contains(name) && isValue(types.value(name)))
                    findings.push_back({p.name, QStringLiteral("Set of '%1', declared As %2: %3")
                                                    .arg(name, types.value(name), line.trimmed())});
            }
    }
}

// An event is Public or Private: the platform refuses a Friend one.
inline void CheckFriendEvents(const Module& module, std::vector<Finding>& findings) {
    static const QRegularExpression friendEvent(QStringLiteral(R"(^\s*Friend\s+Event\b)"),
                                                QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : module.moduleLines)
        if (friendEvent.match(line).hasMatch())
            findings.push_back({QString(), QStringLiteral("Friend event: ") + line.trimmed()});
}

// The platform refuses to implement an interface with a public member whose name holds "_" (the
// interface's own name may hold one); its private procedures, such as the copies of interfaces it
// implements itself, are not its members.
inline void CheckImplementedInterface(const QString& text, const Module& module, const Context& context,
                                      std::vector<Finding>& findings) {
    static const QRegularExpression name(QStringLiteral(R"re(^\s*Attribute\s+VB_Name\s*=\s*"(\w+)")re"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::MultilineOption);
    static const QRegularExpression publicVariables(
        QStringLiteral(R"(^\s*Public\s+(?!(?:Type|Enum|Event|Declare|Const)\b))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = name.match(text);
    if (!match.hasMatch() || !context.implemented.contains(Word(match.captured(1))))
        return;
    QStringList members;
    for (const QString& line : module.moduleLines)
        if (publicVariables.match(line).hasMatch())
            members << DeclarationsOf(line);
    for (const Procedure& p : module.procedures) {
        const QString scope = ProcedureHeader().match(p.header).captured(1);
        if (scope.isEmpty() || scope.compare(QLatin1String("Public"), Qt::CaseInsensitive) == 0)
            members << p.name;
    }
    members.removeDuplicates();
    for (const QString& member : members)
        if (member.contains(u'_'))
            findings.push_back(
                {member, QStringLiteral("public member with \"_\" in the implemented interface %1")
                             .arg(match.captured(1))});
}

// Checks a module or fragment; `enumerates` says whether its class builds an enumerator collection.
inline std::vector<Finding> Check(const QString& text, const Context& context, bool enumerates) {
    const Module module = Split(text);
    QSet<QString> moduleNames;
    for (const QString& line : module.moduleLines)
        for (const QString& name : DeclarationsOf(line))
            moduleNames.insert(name);
    for (const Procedure& p : module.procedures)
        moduleNames.insert(Word(p.name));
    std::vector<Finding> findings;
    for (const Procedure& p : module.procedures) {
        CheckHandlers(p, findings);
        CheckDeclarations(p, context, moduleNames, findings);
        CheckTypedKey(p, findings);
    }
    CheckArrayFieldAddress(module, findings);
    CheckRecordThroughVariant(module, context, findings);
    if (!IsStandardModuleText(text))
        CheckPublicRecords(module, context, findings);
    CheckSetOfValues(module, context, findings);
    CheckFriendEvents(module, findings);
    CheckImplementedInterface(text, module, context, findings);
    if (enumerates)
        CheckEnumerator(module, context, findings);
    return findings;
}

// --- rules over the whole text: what the record type holds, where attribute lines stand, what a
// module declares --------------------------------------------------------------------------------

// The fields of the record type the class keeps its list in (`DataArr() As T`), when the text declares
// both; empty when it declares neither, and then the record rule has nothing to check against.
inline std::optional<QSet<QString>> RecordFields(const QStringList& lines, QString* typeName) {
    static const QRegularExpression array(
        QStringLiteral(R"(^\s*(?:Private|Public|Dim)\s+DataArr\s*\(\s*\)\s+As\s+(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression field(QStringLiteral(R"(^\s*(\w+)\s*(?:\([^)]*\))?\s+As\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression endType(QStringLiteral(R"(^\s*End\s+Type\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString type;
    for (const QString& line : lines)
        if (const auto m = array.match(line); m.hasMatch())
            type = m.captured(1);
    if (type.isEmpty())
        return std::nullopt;
    const QRegularExpression typeLine(QStringLiteral(R"(^\s*(?:(?:Private|Public)\s+)?Type\s+%1\s*$)")
                                          .arg(QRegularExpression::escape(type)),
                                      QRegularExpression::CaseInsensitiveOption);
    const qsizetype start = lines.indexOf(typeLine);
    if (start < 0)
        return std::nullopt;
    QSet<QString> fields;
    for (qsizetype i = start + 1; i < lines.size() && !endType.match(lines[i]).hasMatch(); ++i)
        if (const auto m = field.match(lines[i]); m.hasMatch())
            fields.insert(m.captured(1).toLower());
    *typeName = type;
    return fields;
}

// The position after the parenthesis that closes the one at `open`; -1 when it is not closed.
inline qsizetype AfterClosing(const QString& line, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < line.size(); ++i) {
        if (line[i] == u'(')
            ++depth;
        if (line[i] == u')' && --depth == 0)
            return i + 1;
    }
    return -1;
}

// Every `DataArr(..).X`, and every `.X` inside `With DataArr(..)`, of these lines names one of the
// fields of the record type.
inline void CheckRecordLines(const QString& where, const QStringList& lines, const QSet<QString>& fields,
                             const QString& type, std::vector<Finding>& findings) {
    static const QRegularExpression element(QStringLiteral(R"(\bDataArr\s*\()"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression member(QStringLiteral(R"(^\s*\.\s*([A-Za-z_]\w*))"));
    static const QRegularExpression withLine(QStringLiteral(R"(^\s*With\s+(.*\S)\s*$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression endWith(QStringLiteral(R"(^\s*End\s+With\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression withMember(QStringLiteral(R"((?<![\w)\]])\.([A-Za-z_]\w*))"));
    const auto check = [&](const QString& name, const QString& line) {
        if (!fields.contains(name.toLower()))
            findings.push_back(
                {where, QStringLiteral("'%1' is no field of %2: %3").arg(name, type, line.trimmed())});
    };
    std::vector<bool> withRecord; // one entry per open With: whether it is a record of DataArr
    for (const QString& line : lines) {
        if (endWith.match(line).hasMatch() && !withRecord.empty()) {
            withRecord.pop_back();
            continue;
        }
        if (!withRecord.empty() && withRecord.back())
            for (auto it = withMember.globalMatch(line); it.hasNext();)
                check(it.next().captured(1), line);
        for (auto it = element.globalMatch(line); it.hasNext();) {
            const auto e = it.next();
            const qsizetype after = AfterClosing(line, e.capturedEnd() - 1);
            if (after < 0)
                continue;
            if (const auto m = member.match(line.mid(after)); m.hasMatch())
                check(m.captured(1), line);
        }
        if (const auto w = withLine.match(line); w.hasMatch()) {
            const QString object = w.captured(1);
            const auto e = element.match(object);
            withRecord.push_back(e.hasMatch() && e.capturedStart() == 0 &&
                                 AfterClosing(object, e.capturedEnd() - 1) == object.size());
        }
    }
}

// The record rule over a module, or a fragment, that declares its record type.
inline void CheckRecordFields(const QString& text, std::vector<Finding>& findings) {
    QString type;
    const auto fields = RecordFields(CodeLines(text), &type);
    if (!fields)
        return;
    for (const Procedure& p : Split(text).procedures)
        CheckRecordLines(p.name, p.body, *fields, type, findings);
}

// A file of section bodies ("'=== <design> <section>: n lines" before each) shows the record of a
// design by its DataInit body, one field a line; every body of that design uses only those fields.
inline void CheckSectionRecordFields(const QString& text, std::vector<Finding>& findings) {
    static const QRegularExpression heading(QStringLiteral(R"(^'=== ([^:]*):)"));
    static const QRegularExpression field(QStringLiteral(R"(^\s*(\w+)\s*(?:\([^)]*\))?\s+As\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    std::vector<QStringList> bodies;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        if (const auto h = heading.match(line); h.hasMatch()) {
            names << h.captured(1);
            bodies.emplace_back();
        } else if (!bodies.empty()) {
            bodies.back() << CodeOf(line);
        }
    }
    QSet<QString> designs;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qsizetype at = names[i].indexOf(QLatin1String("DataInit"));
        const QString design = names[i].left(at);
        if (at < 0 || designs.contains(design))
            continue;
        designs.insert(design);
        QSet<QString> fields;
        for (const QString& line : bodies[i])
            if (const auto m = field.match(line); m.hasMatch())
                fields.insert(m.captured(1).toLower());
        for (qsizetype j = 0; j < names.size(); ++j)
            if (names[j].startsWith(design))
                CheckRecordLines(names[j], bodies[j], fields, QStringLiteral("the DataInit record"),
                                 findings);
    }
}

// The member a statement declares, for the attribute lines that follow it: a procedure, an event or a
// module-level variable; empty for any other line.
inline QStringList DeclaredMembers(const QString& statement) {
    static const QRegularExpression event(QStringLiteral(R"(^\s*(?:(?:Public|Private)\s+)?Event\s+(\w+))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString code = CodeOf(statement);
    if (const auto m = ProcedureHeader().match(code); m.hasMatch())
        return {Word(m.captured(2))};
    if (const auto m = event.match(code); m.hasMatch())
        return {Word(m.captured(1))};
    return DeclarationsOf(code);
}

// Every Attribute line stands in the module's attribute block (after the header) or directly under
// the declaration of the member it names, with only that member's attribute lines between.
inline void CheckAttributePlacement(const QString& text, std::vector<Finding>& findings) {
    static const QRegularExpression attribute(
        QStringLiteral(R"(^Attribute\s+(?:\[([^\]]*)\]|(\w+))?\s*(?:\.\s*(\w+)|(\w+))?)"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    qsizetype i = 0;
    if (!lines.isEmpty() && lines[0].startsWith(QLatin1String("VERSION ")))
        while (i < lines.size() && lines[i++].trimmed() != QLatin1String("END")) {
        }
    while (i < lines.size() && lines[i].startsWith(QLatin1String("Attribute "), Qt::CaseInsensitive))
        ++i;
    QStringList declared;
    QString statement;
    QString under;
    for (; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto a = attribute.match(line);
        if (!a.hasMatch() || !line.startsWith(QLatin1String("Attribute "), Qt::CaseInsensitive)) {
            statement += line;
            if (!CodeOf(line).endsWith(QLatin1String(" _"))) {
                declared = DeclaredMembers(statement);
                under = statement;
                statement.clear();
            } else {
                statement.chop(1);
            }
            continue;
        }
        const bool named = !a.captured(3).isEmpty();
        const QString target = a.captured(1).isEmpty() ? a.captured(2) : a.captured(1);
        if (!named || !declared.contains(Word(target)))
            findings.push_back({named ? target : QString(),
                                QStringLiteral("attribute line not under the declaration of its member: %1 "
                                               "(under: %2)")
                                    .arg(line, under.trimmed())});
    }
}

// An attribute line holds its whole string: the platform reads no continuation of it.
inline void CheckAttributeStrings(const QString& text, std::vector<Finding>& findings) {
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n"))))
        if (line.startsWith(QLatin1String("Attribute "), Qt::CaseInsensitive) && line.count(u'"') % 2 != 0)
            findings.push_back({QString(), QStringLiteral("attribute string cut over lines: ") + line});
}

// A module declares each name once at module level: no variable, constant, type, event or procedure
// name twice (the properties' Get, Let and Set share theirs).
inline void CheckDeclaredOnce(const QString& text, std::vector<Finding>& findings) {
    const Module module = Split(text);
    QHash<QString, int> count;
    for (const QString& line : module.moduleLines)
        for (const QString& name : DeclarationsOf(line))
            ++count[name];
    QSet<QString> procedures;
    for (const Procedure& p : module.procedures)
        procedures.insert(Word(p.name));
    for (const QString& name : procedures)
        ++count[name];
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > 1)
            findings.push_back(
                {QString(), QStringLiteral("'%1' is declared %2 times").arg(it.key()).arg(it.value())});
}

// The rules over a whole module file.
inline std::vector<Finding> CheckModuleText(const QString& text) {
    std::vector<Finding> findings;
    CheckRecordFields(text, findings);
    CheckAttributePlacement(text, findings);
    CheckAttributeStrings(text, findings);
    CheckDeclaredOnce(text, findings);
    return findings;
}

// The same for a file of generator fragments, each under its "####" heading, written for designs the
// file does not show: a fragment that declares the record type, and a file of section bodies that shows
// a design's DataInit body, have their fields checked, and attribute lines are placed as in a module;
// fragments repeat each other's declarations, so those are not counted.
inline std::vector<Finding> CheckFragmentText(const QString& text) {
    std::vector<Finding> findings;
    static const QRegularExpression heading(QStringLiteral(R"(\r?\n(?=####))"));
    for (const QString& fragment : text.split(heading)) {
        CheckRecordFields(fragment, findings);
        CheckAttributePlacement(fragment, findings);
        CheckAttributeStrings(fragment, findings);
    }
    CheckSectionRecordFields(text, findings);
    return findings;
}

} // namespace generatedtext
