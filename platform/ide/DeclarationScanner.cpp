#include "platform/ide/DeclarationScanner.h"

#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace VBIDE {

bool Declaration::isProcedure() const {
    return kind == DeclarationKind::Sub || kind == DeclarationKind::Function ||
           kind == DeclarationKind::PropertyGet || kind == DeclarationKind::PropertyLet ||
           kind == DeclarationKind::PropertySet;
}

namespace {

bool isIdentifierChar(QChar c) {
    const char16_t unit = c.unicode();
    if (unit < 0x80)
        return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
               (unit >= u'0' && unit <= u'9') || unit == u'_';
    return c.isLetterOrNumber();
}

bool isTypeSuffix(QChar c) {
    return c == QLatin1Char('%') || c == QLatin1Char('&') || c == QLatin1Char('!') || c == QLatin1Char('#') ||
           c == QLatin1Char('@') || c == QLatin1Char('$');
}

// A line continues on the next when it ends in a blank and an underscore (trailing blanks allowed).
bool continues(QStringView line) {
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == QLatin1Char(' ') || line[end - 1] == QLatin1Char('\t')))
        --end;
    if (end == 0 || line[end - 1] != QLatin1Char('_'))
        return false;
    return end == 1 || line[end - 2] == QLatin1Char(' ') || line[end - 2] == QLatin1Char('\t');
}

// Drops the continuation of a line that goes on: its trailing blanks and underscore.
void dropContinuation(QString& line) {
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == QLatin1Char(' ') || line[end - 1] == QLatin1Char('\t')))
        --end;
    line.truncate(end - 1);
}

// Whether a statement is a Rem comment, which takes the rest of the line.
bool isRem(QStringView statement) {
    return statement.compare(QLatin1String("rem"), Qt::CaseInsensitive) == 0 ||
           (statement.size() > 3 &&
            statement.first(3).compare(QLatin1String("rem"), Qt::CaseInsensitive) == 0 &&
            !isIdentifierChar(statement[3]));
}

// The statements of a logical line into `out`, as views into it: comments removed, split at colons
// outside string literals.
void statementsOf(QStringView text, std::vector<QStringView>& out) {
    out.clear();
    bool rem = false;
    const auto add = [&](QStringView statement) {
        statement = statement.trimmed();
        if (rem || statement.isEmpty())
            return;
        rem = isRem(statement);
        if (!rem)
            out.push_back(statement);
    };
    qsizetype start = 0;
    qsizetype end = text.size();
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            inString = !inString;
        } else if (!inString && c == QLatin1Char('\'')) {
            end = i;
            break;
        } else if (!inString && c == QLatin1Char(':')) {
            add(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    add(text.sliced(start, end - start));
}

// Whether a word is the keyword (lower case letters) in any case. Letters of the ASCII range are
// compared directly; any other character leaves it to the comparison that folds case.
bool equalsWord(QStringView word, std::string_view keyword) {
    if (static_cast<size_t>(word.size()) != keyword.size())
        return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        const char16_t unit = word[static_cast<qsizetype>(i)].unicode();
        if (unit >= 0x80)
            return word.compare(QLatin1String(keyword.data(), static_cast<qsizetype>(keyword.size())),
                                Qt::CaseInsensitive) == 0;
        if ((unit | 0x20) != static_cast<char16_t>(keyword[i]))
            return false;
    }
    return true;
}

// Reads identifiers one after the other from a statement, which must outlive it.
class Words {
public:
    explicit Words(QStringView text) : text_(text) {}

    // The next word as written (brackets kept), without moving on.
    QStringView peek() const {
        qsizetype at = pos_;
        return read(at);
    }
    QStringView next() { return read(pos_); }
    bool nextIs(std::string_view word) const { return equalsWord(peek(), word); }
    QStringView rest() const { return text_.sliced(pos_).trimmed(); }

private:
    QStringView read(qsizetype& at) const {
        while (at < text_.size() && text_[at].isSpace())
            ++at;
        const qsizetype start = at;
        if (at < text_.size() && text_[at] == QLatin1Char('[')) {
            while (at < text_.size() && text_[at] != QLatin1Char(']'))
                ++at;
            if (at < text_.size())
                ++at;
        } else {
            while (at < text_.size() && isIdentifierChar(text_[at]))
                ++at;
        }
        if (at > start && at < text_.size() && isTypeSuffix(text_[at]))
            ++at;
        return text_.sliced(start, at - start);
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

// Calls `item` with each item of a comma-separated list at the outer level (outside parentheses and
// strings), trimmed.
template <class Item> void forEachTopLevelItem(QStringView text, Item item) {
    qsizetype start = 0;
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            inString = !inString;
        } else if (!inString && c == QLatin1Char('(')) {
            ++depth;
        } else if (!inString && c == QLatin1Char(')') && depth > 0) {
            --depth;
        } else if (!inString && depth == 0 && c == QLatin1Char(',')) {
            item(text.sliced(start, i - start).trimmed());
            start = i + 1;
        }
    }
    item(text.sliced(start).trimmed());
}

// An identifier as the member list names it, as a view into the text: brackets and a type-declaration
// suffix removed.
QStringView bareIdentifier(QStringView text) {
    const QStringView name = text.trimmed();
    if (name.startsWith(QLatin1Char('['))) {
        // A bracketed name runs to its closing bracket; without one the statement declares nothing.
        const qsizetype close = name.indexOf(QLatin1Char(']'));
        return close < 0 ? QStringView() : name.sliced(1, close - 1);
    }
    qsizetype end = 0;
    while (end < name.size() && isIdentifierChar(name[end]))
        ++end;
    return name.first(end);
}

// The scope word as written; the usual spellings share one string each instead of a copy per
// declaration.
QString scopeText(QStringView word) {
    static const QString kScopes[] = {QStringLiteral("Public"), QStringLiteral("Private"),
                                      QStringLiteral("Friend"), QStringLiteral("Global"),
                                      QStringLiteral("Dim")};
    for (const QString& scope : kScopes) {
        if (word == scope)
            return scope;
    }
    return word.toString();
}

// The run of identifier characters at `at`, after blanks; `at` moves past it. A cheap first test that
// rules out most statements before they are read word by word.
QStringView identifierAt(QStringView text, qsizetype& at) {
    while (at < text.size() && text[at].isSpace())
        ++at;
    const qsizetype start = at;
    while (at < text.size() && isIdentifierChar(text[at]))
        ++at;
    return text.sliced(start, at - start);
}

// A set of lower case ASCII letters, one bit each.
constexpr uint32_t letters(std::string_view initials) {
    uint32_t set = 0;
    for (const char initial : initials)
        set |= uint32_t(1) << (initial - 'a');
    return set;
}

// Whether the first word may start with one of the letters: a word that starts with any other
// character of the ASCII range does not.
bool mayStartWith(QStringView text, uint32_t initials) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    if (at == text.size())
        return false;
    const char16_t unit = text[at].unicode();
    const char16_t lower = unit | 0x20;
    return unit >= 0x80 || (lower >= u'a' && lower <= u'z' && ((initials >> (lower - u'a')) & 1) != 0);
}

bool isOneOf(QStringView word, std::initializer_list<std::string_view> keywords) {
    return std::any_of(keywords.begin(), keywords.end(),
                       [&](std::string_view keyword) { return equalsWord(word, keyword); });
}

// Whether a statement may be a procedure header: after its scopes and Static, Sub, Function or
// Property. A word with a type suffix is no keyword.
bool mayBeProcedureHeader(QStringView statement) {
    constexpr uint32_t kHeaderInitials = letters("pfgds");
    if (!mayStartWith(statement, kHeaderInitials))
        return false;
    qsizetype at = 0;
    for (;;) {
        const QStringView word = identifierAt(statement, at);
        if (word.isEmpty() || (at < statement.size() && isTypeSuffix(statement[at])))
            return false;
        if (!isOneOf(word, {"public", "private", "friend", "global", "dim", "static"}))
            return isOneOf(word, {"sub", "function", "property"});
    }
}

// The word after End when the statement starts "End word" (a word with a type suffix is none);
// empty otherwise.
QStringView endedWord(QStringView statement) {
    constexpr uint32_t kEndInitial = letters("e");
    if (!mayStartWith(statement, kEndInitial))
        return QStringView();
    qsizetype at = 0;
    const auto suffixed = [&] { return at < statement.size() && isTypeSuffix(statement[at]); };
    if (!equalsWord(identifierAt(statement, at), "end") || suffixed())
        return QStringView();
    const QStringView what = identifierAt(statement, at);
    return suffixed() ? QStringView() : what;
}

bool isEndOf(QStringView statement, std::string_view what) {
    return equalsWord(endedWord(statement), what);
}

bool isProcedureEnd(QStringView statement) {
    return isOneOf(endedWord(statement), {"sub", "function", "property"});
}

// What a statement is: no statement at all, a statement that declares nothing, or declarations.
enum class Classified { Nothing, Statement, Declarations };

void addVariables(QStringView list, const Declaration& base, std::vector<Declaration>& out) {
    forEachTopLevelItem(list, [&](QStringView item) {
        Words words(item);
        Declaration declaration = base;
        if (words.nextIs("withevents")) {
            words.next();
            declaration.withEvents = true;
        }
        const QStringView name = bareIdentifier(words.next());
        if (!name.isEmpty()) {
            declaration.name = name.toString();
            out.push_back(std::move(declaration));
        }
    });
}

// Classifies a statement; its declarations go into `out`, which is cleared first.
Classified classify(QStringView statement, std::vector<Declaration>& out) {
    out.clear();
    Classified result = Classified::Statement;
    Words words(statement);
    Declaration declaration;
    bool modified = false;
    for (;;) {
        const QStringView word = words.peek();
        if (equalsWord(word, "public") || equalsWord(word, "private") || equalsWord(word, "friend") ||
            equalsWord(word, "global") || equalsWord(word, "dim")) {
            declaration.scope = scopeText(words.next());
            modified = true;
        } else if (equalsWord(word, "static")) {
            words.next();
            declaration.isStatic = true;
        } else {
            break;
        }
    }
    const QStringView keyword = words.next();
    auto named = [&](DeclarationKind kind) {
        declaration.kind = kind;
        const QStringView name = bareIdentifier(words.next());
        if (!name.isEmpty()) {
            declaration.name = name.toString();
            out.push_back(declaration);
            result = Classified::Declarations;
        }
    };
    if (equalsWord(keyword, "sub")) {
        named(DeclarationKind::Sub);
    } else if (equalsWord(keyword, "function")) {
        named(DeclarationKind::Function);
    } else if (equalsWord(keyword, "property")) {
        const QStringView accessor = words.next();
        if (equalsWord(accessor, "get"))
            named(DeclarationKind::PropertyGet);
        else if (equalsWord(accessor, "let"))
            named(DeclarationKind::PropertyLet);
        else if (equalsWord(accessor, "set"))
            named(DeclarationKind::PropertySet);
    } else if (equalsWord(keyword, "declare")) {
        if (words.nextIs("ptrsafe"))
            words.next();
        const QStringView kind = words.next();
        if (equalsWord(kind, "sub") || equalsWord(kind, "function"))
            named(DeclarationKind::Declare);
    } else if (equalsWord(keyword, "event")) {
        named(DeclarationKind::Event);
    } else if (equalsWord(keyword, "enum")) {
        named(DeclarationKind::Enum);
    } else if (equalsWord(keyword, "type") && !words.peek().isEmpty()) {
        named(DeclarationKind::Type);
    } else if (equalsWord(keyword, "const")) {
        declaration.kind = DeclarationKind::Const;
        forEachTopLevelItem(words.rest(), [&](QStringView item) {
            Words itemWords(item);
            const QStringView name = bareIdentifier(itemWords.next());
            if (!name.isEmpty()) {
                declaration.name = name.toString();
                out.push_back(declaration);
            }
        });
        if (!out.empty())
            result = Classified::Declarations;
    } else if (modified && !declaration.isStatic) {
        // Public, Private, Global or Dim followed by a variable list; WithEvents belongs to an item.
        declaration.kind = DeclarationKind::Variable;
        Words again(statement);
        for (;;) {
            const QStringView word = again.peek();
            if (equalsWord(word, "public") || equalsWord(word, "private") || equalsWord(word, "friend") ||
                equalsWord(word, "global") || equalsWord(word, "dim"))
                again.next();
            else
                break;
        }
        addVariables(again.rest(), declaration, out);
        if (!out.empty())
            result = Classified::Declarations;
    }
    return result;
}

// A line of blanks, or one whose first character after blanks starts a comment: no statement.
bool isBlankOrComment(QStringView line) {
    qsizetype at = 0;
    while (at < line.size() && line[at].isSpace())
        ++at;
    return at == line.size() || line[at] == QLatin1Char('\'');
}

// A compiler directive: a line whose first character after blanks is "#".
bool isDirective(QStringView line) {
    qsizetype at = 0;
    while (at < line.size() && line[at].isSpace())
        ++at;
    return at < line.size() && line[at] == QLatin1Char('#');
}

bool isProcedureHeader(QStringView statement, std::vector<Declaration>& scratch) {
    if (!mayBeProcedureHeader(statement))
        return false;
    return classify(statement, scratch) == Classified::Declarations && scratch.front().isProcedure();
}

struct Logical {
    int32_t first = 0; // 1-based
    int32_t last = 0;
    QStringView text; // the line, or the joined text of a line that goes on
};

// The logical line that starts at line index `next`, its continuation lines joined in `joined`;
// `next` moves past it.
Logical logicalLineAt(std::span<const QString> lines, int32_t& next, QString& joined) {
    const auto count = static_cast<int32_t>(lines.size());
    int32_t i = next;
    Logical current;
    current.first = i + 1;
    if (!continues(lines[i]) || i + 1 >= count) {
        current.text = lines[i];
    } else {
        joined.resize(0);
        joined += lines[i];
        while (continues(lines[i]) && i + 1 < count) {
            dropContinuation(joined);
            joined += QLatin1Char(' ');
            joined += lines[i + 1];
            ++i;
        }
        current.text = joined;
    }
    current.last = i + 1;
    next = i + 1;
    return current;
}

// Inside a procedure or block only a header or an End counts. A line whose first word (in plain
// ASCII) can start neither, without a colon that could start another statement, is passed over.
bool passesOverInside(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    constexpr uint32_t kCountingInitials = letters("pfgdse");
    if (mayStartWith(text.sliced(at), kCountingInitials)) {
        const qsizetype start = at;
        for (; at < text.size() && isIdentifierChar(text[at]); ++at) {
            if (text[at].unicode() >= 0x80)
                return false;
        }
        const QStringView word = text.sliced(start, at - start);
        if (isOneOf(word, {"public", "private", "friend", "global", "dim", "static", "sub", "function",
                           "property", "end"}))
            return false;
    }
    return !text.contains(QLatin1Char(':'));
}

// Whether a line holds more than one statement: a colon outside string literals, before any comment.
bool hasStatementColon(QStringView text) {
    if (!text.contains(QLatin1Char(':')))
        return false;
    bool inString = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            inString = !inString;
        else if (!inString && c == QLatin1Char('\''))
            return false;
        else if (!inString && c == QLatin1Char(':'))
            return true;
    }
    return false;
}

// Reads a module's logical lines in order. It keeps the procedure or Enum/Type block that is open,
// and the last line of the declarations section while no procedure has been seen yet.
class Scanner {
public:
    void read(const Logical& logical);
    DeclarationScan finish(int32_t lineCount);
    bool procedureSeen() const { return firstProcedureSeen_; }
    int32_t declarationLines() const { return scan_.declarationLines; }
    // The buffer a line that goes on is joined in, kept from line to line.
    QString& joined() { return joined_; }

private:
    enum class State { Module, Procedure, Block };

    void directive(QStringView trimmed, const Logical& logical);
    bool belongsToOpen(const Logical& logical);
    bool endsOpen(QStringView statement, const Logical& logical);
    void declare(const Logical& logical);
    void addFollowing(const Logical& logical);
    void add(const Declaration& declaration, const Logical& logical);
    void openProcedure(const Logical& logical);
    void openBlock(DeclarationKind kind, const Logical& logical);
    void closeOpen(int32_t endLine);
    void declarationsReach(int32_t line);
    void placeProcedureStarts();
    void placeProcedureExtents(int32_t lineCount);

    DeclarationScan scan_;
    State state_ = State::Module;
    size_t open_ = 0; // the procedure or block being read
    const char* blockEnd_ = "";
    int32_t lastDeclaration_ = 0;
    bool firstProcedureSeen_ = false;
    std::vector<int32_t> directiveStack_; // the declarations end saved at each open #If
    std::vector<size_t> procedures_;
    // Kept from line to line, so that reading a line allocates only for what it declares.
    QString joined_;
    std::vector<QStringView> statements_; // the statements of the line being read
    std::vector<Declaration> classified_; // what its first statement declares
    std::vector<Declaration> following_;  // what a statement after a colon declares
};

void Scanner::read(const Logical& logical) {
    const QStringView text = logical.text;
    if (state_ != State::Module && passesOverInside(text))
        return;
    if (state_ != State::Module && !hasStatementColon(text) && !mayBeProcedureHeader(text)) {
        // Inside a procedure or block a line of one statement that starts no header counts only as
        // its End; its first words are the statement's, so it is not split up.
        endsOpen(text, logical);
        return;
    }
    if (isDirective(text)) {
        directive(text.trimmed(), logical);
        return;
    }
    if (isBlankOrComment(text))
        return;
    statementsOf(text, statements_);
    if (statements_.empty())
        return;
    if (state_ != State::Module && belongsToOpen(logical))
        return;
    const Classified classified = classify(statements_.front(), classified_);
    if (classified == Classified::Nothing)
        return;
    if (classified == Classified::Statement) {
        declarationsReach(logical.last);
        addFollowing(logical);
        return;
    }
    declare(logical);
}

DeclarationScan Scanner::finish(int32_t lineCount) {
    if (state_ != State::Module)
        closeOpen(lineCount);
    scan_.hasProcedures = firstProcedureSeen_;
    if (!firstProcedureSeen_)
        scan_.declarationLines = lineCount;
    placeProcedureStarts();
    placeProcedureExtents(lineCount);
    return std::move(scan_);
}

// Compiler directives in the declarations section: a section that ends inside an #If block ends
// before the block, unless declarations follow it.
void Scanner::directive(QStringView trimmed, const Logical& logical) {
    if (state_ != State::Module || firstProcedureSeen_)
        return;
    Words words(trimmed.sliced(1));
    const QStringView directive = words.next();
    if (equalsWord(directive, "if")) {
        directiveStack_.push_back(lastDeclaration_);
    } else if (equalsWord(directive, "end")) {
        if (!directiveStack_.empty()) {
            if (lastDeclaration_ > directiveStack_.back())
                lastDeclaration_ = logical.last;
            directiveStack_.pop_back();
        }
    } else if (equalsWord(directive, "const")) {
        lastDeclaration_ = logical.last;
    }
}

// Whether the line belongs to the open procedure or block (its End closes it). A procedure header
// without the End of the one before closes that one where the header starts and is read anew.
bool Scanner::belongsToOpen(const Logical& logical) {
    if (isProcedureHeader(statements_.front(), classified_)) {
        closeOpen(logical.first - 1);
        return false;
    }
    for (const QStringView statement : statements_) {
        if (endsOpen(statement, logical))
            break;
    }
    return true;
}

// Whether the statement is the End of the open procedure or block, which it then closes.
bool Scanner::endsOpen(QStringView statement, const Logical& logical) {
    if (!(state_ == State::Procedure ? isProcedureEnd(statement) : isEndOf(statement, blockEnd_)))
        return false;
    if (state_ == State::Block)
        declarationsReach(logical.last);
    closeOpen(logical.last);
    return true;
}

void Scanner::declare(const Logical& logical) {
    for (const Declaration& declaration : classified_)
        add(declaration, logical);
    const DeclarationKind head = classified_.back().kind;
    if (classified_.back().isProcedure()) {
        openProcedure(logical);
    } else if (head == DeclarationKind::Enum || head == DeclarationKind::Type) {
        openBlock(head, logical);
    } else {
        declarationsReach(logical.last);
        addFollowing(logical);
    }
}

// Declarations after colons on a module-level line: variables, constants, events, Declares.
void Scanner::addFollowing(const Logical& logical) {
    for (size_t i = 1; i < statements_.size(); ++i) {
        classify(statements_[i], following_);
        for (const Declaration& declaration : following_) {
            if (declaration.isProcedure() || declaration.kind == DeclarationKind::Enum ||
                declaration.kind == DeclarationKind::Type)
                break;
            add(declaration, logical);
        }
    }
}

void Scanner::add(const Declaration& declaration, const Logical& logical) {
    Declaration& added = scan_.declarations.emplace_back(declaration);
    added.line = logical.first;
    added.lastLine = logical.last;
    added.endLine = logical.last;
}

void Scanner::openProcedure(const Logical& logical) {
    if (!firstProcedureSeen_) {
        firstProcedureSeen_ = true;
        scan_.declarationLines = directiveStack_.empty() ? lastDeclaration_ : directiveStack_.front();
    }
    open_ = scan_.declarations.size() - 1;
    procedures_.push_back(open_);
    state_ = State::Procedure;
    for (size_t i = 1; i < statements_.size(); ++i) {
        if (isProcedureEnd(statements_[i])) {
            closeOpen(logical.last);
            break;
        }
    }
}

void Scanner::openBlock(DeclarationKind kind, const Logical& logical) {
    open_ = scan_.declarations.size() - 1;
    blockEnd_ = kind == DeclarationKind::Enum ? "enum" : "type";
    state_ = State::Block;
    declarationsReach(logical.last);
}

void Scanner::closeOpen(int32_t endLine) {
    scan_.declarations[open_].endLine = endLine;
    state_ = State::Module;
}

void Scanner::declarationsReach(int32_t line) {
    if (!firstProcedureSeen_)
        lastDeclaration_ = line;
}

// A procedure starts after the one before it (after the declarations section for the first), so
// that the comments and blank lines above its header belong to it.
void Scanner::placeProcedureStarts() {
    int32_t previousEnd = scan_.declarationLines;
    for (const size_t index : procedures_) {
        Declaration& procedure = scan_.declarations[index];
        procedure.startLine = std::min(previousEnd + 1, procedure.line);
        previousEnd = std::max(procedure.endLine, procedure.startLine);
    }
}

// A procedure reaches to the line before the next one starts; the last owns the module's last lines.
void Scanner::placeProcedureExtents(int32_t lineCount) {
    for (size_t k = 0; k < procedures_.size(); ++k) {
        Declaration& procedure = scan_.declarations[procedures_[k]];
        procedure.extentEnd =
            k + 1 < procedures_.size()
                ? std::max(procedure.endLine, scan_.declarations[procedures_[k + 1]].startLine - 1)
                : std::max(procedure.endLine, lineCount);
    }
}

// Whether a line inside a procedure is passed over by the scan whatever stands around it: it starts
// no procedure, holds no End of one and does not go on to the next line.
bool staysInsideProcedure(QStringView line) {
    if (continues(line))
        return false;
    if (passesOverInside(line))
        return true;
    if (!hasStatementColon(line) && !mayBeProcedureHeader(line))
        return !isProcedureEnd(line);
    // Read as the scan reads a line of several statements in a procedure.
    if (isDirective(line) || isBlankOrComment(line))
        return true;
    std::vector<QStringView> statements;
    statementsOf(line, statements);
    if (statements.empty())
        return true;
    std::vector<Declaration> scratch;
    return !isProcedureHeader(statements.front(), scratch) &&
           std::none_of(statements.begin(), statements.end(), isProcedureEnd);
}

// The procedure whose body, after its header and before its End line, holds the lines from `first`
// to `last` (1-based; last = first - 1 for a place between two lines); none when they lie elsewhere.
const Declaration* bodyHolding(const DeclarationScan& scan, std::span<const QString> lines, int32_t first,
                               int32_t last) {
    for (const Declaration& declaration : scan.declarations) {
        if (!declaration.isProcedure() || declaration.lastLine >= first || declaration.endLine <= last)
            continue;
        // The End line must be the procedure's own End, not the line before the next header.
        const int32_t end = declaration.endLine;
        if (end > static_cast<int32_t>(lines.size()) || !isProcedureEnd(lines[end - 1]) ||
            continues(lines[end - 2]))
            return nullptr;
        return &declaration;
    }
    return nullptr;
}

bool sameScan(const DeclarationScan& a, const DeclarationScan& b) {
    const auto same = [](const Declaration& x, const Declaration& y) {
        return x.kind == y.kind && x.name == y.name && x.scope == y.scope && x.withEvents == y.withEvents &&
               x.isStatic == y.isStatic && x.line == y.line && x.lastLine == y.lastLine &&
               x.endLine == y.endLine;
    };
    return a.declarationLines == b.declarationLines && a.hasProcedures == b.hasProcedures &&
           std::equal(a.declarations.begin(), a.declarations.end(), b.declarations.begin(),
                      b.declarations.end(), same);
}

// Whether one line may take the place of another without changing any scan: neither goes on to the
// next line nor is a directive, and in every state the scan can be in when it reads them (the module
// level, a procedure, an Enum or Type block) both declare the same and leave the same open.
bool readsAlike(const QString& before, const QString& after) {
    if (continues(before) || continues(after) || isDirective(before) || isDirective(after))
        return false;
    static const QString kAnchor = QStringLiteral("{line}");
    static const std::vector<std::vector<QString>> kContexts = {
        {kAnchor, QStringLiteral("Sub Z()"), QStringLiteral("End Sub")},
        {kAnchor, QStringLiteral("x = 0"), QStringLiteral("End Sub"), QStringLiteral("End Enum"),
         QStringLiteral("End Type")},
        {QStringLiteral("Sub Y()"), kAnchor, QStringLiteral("End Sub")},
        {QStringLiteral("Enum Y"), kAnchor, QStringLiteral("End Enum")},
        {QStringLiteral("Type Y"), kAnchor, QStringLiteral("End Type")},
    };
    for (const std::vector<QString>& context : kContexts) {
        std::vector<QString> withBefore = context;
        std::vector<QString> withAfter = context;
        std::replace(withBefore.begin(), withBefore.end(), kAnchor, before);
        std::replace(withAfter.begin(), withAfter.end(), kAnchor, after);
        if (!sameScan(ScanDeclarations(withBefore), ScanDeclarations(withAfter)))
            return false;
    }
    return true;
}

} // namespace

bool FollowEdit(DeclarationScan& scan, std::span<const QString> lines, int32_t first, int32_t removed,
                const std::vector<QString>& inserted) {
    if (first < 0 || first + removed > static_cast<int32_t>(lines.size()) ||
        (first > 0 && continues(lines[first - 1])))
        return false;
    // Lines replaced one for one by lines that read alike leave every number where it was.
    if (removed > 0 && static_cast<size_t>(removed) == inserted.size() &&
        std::equal(inserted.begin(), inserted.end(), lines.begin() + first, readsAlike))
        return true;
    if (first < 1 || !bodyHolding(scan, lines, first + 1, first + removed))
        return false;
    for (int32_t i = first; i < first + removed; ++i) {
        if (!staysInsideProcedure(lines[i]))
            return false;
    }
    if (!std::all_of(inserted.begin(), inserted.end(),
                     [](const QString& line) { return staysInsideProcedure(line); }))
        return false;
    const auto delta = static_cast<int32_t>(inserted.size()) - removed;
    const int32_t after = first + removed; // the last line (1-based) that keeps its number
    const auto move = [&](int32_t& line) {
        if (line > after)
            line += delta;
    };
    for (Declaration& declaration : scan.declarations) {
        move(declaration.line);
        move(declaration.lastLine);
        move(declaration.endLine);
        move(declaration.startLine);
        move(declaration.extentEnd);
    }
    return true;
}

bool MayDeclareEvent(std::span<const QString> lines, int32_t first, int32_t last) {
    for (int32_t line = 1; line <= static_cast<int32_t>(lines.size()); ++line) {
        const QString& text = lines[size_t(line - 1)];
        if ((line >= first && line <= last) || isBlankOrComment(text) || isDirective(text))
            continue;
        if (continues(text) || hasStatementColon(text))
            return true;
        Words words(text);
        while (isOneOf(words.peek(), {"public", "private", "friend", "global", "dim", "static"}))
            words.next();
        const QStringView keyword = words.next();
        if (equalsWord(keyword, "event"))
            return true;
        if (isOneOf(keyword, {"sub", "function", "property"}))
            return false;
    }
    return false;
}

bool ContinuesOnNextLine(const QString& line) {
    return continues(line);
}

QString BareIdentifier(const QString& text) {
    return bareIdentifier(text).toString();
}

DeclarationScan ScanDeclarations(std::span<const QString> lines) {
    Scanner scanner;
    for (int32_t next = 0; next < static_cast<int32_t>(lines.size());)
        scanner.read(logicalLineAt(lines, next, scanner.joined()));
    return scanner.finish(static_cast<int32_t>(lines.size()));
}

int32_t ScanDeclarationSection(std::span<const QString> lines) {
    Scanner scanner;
    for (int32_t next = 0; next < static_cast<int32_t>(lines.size());) {
        scanner.read(logicalLineAt(lines, next, scanner.joined()));
        if (scanner.procedureSeen())
            return scanner.declarationLines();
    }
    return static_cast<int32_t>(lines.size());
}

} // namespace VBIDE
