#pragma once
// Runs the few kinds of generated line that decide a position or a sort: assignments and one-line Ifs
// over whole numbers and Booleans (+, -, comparisons, And, Or, Not, parentheses). The tests read the
// generated text itself with it, not a model of what the text should do. Anything else throws, so a
// line the tests do not understand cannot pass unnoticed.
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace vblines {

using Variables = QHash<QString, int64_t>; // names in lower case; True is -1, False 0

class Expression {
public:
    Expression(const QString& text, const Variables& variables) : variables_(variables) {
        static const QRegularExpression token(QStringLiteral(R"(\s*(<=|>=|<>|\w+|[-+()<>=]))"));
        for (auto it = token.globalMatch(text); it.hasNext();)
            tokens_ << it.next().captured(1);
    }

    int64_t Value() {
        const int64_t value = Or();
        if (pos_ != tokens_.size())
            throw std::invalid_argument("unread tokens");
        return value;
    }

private:
    bool At(const char* word) const {
        return pos_ < tokens_.size() && tokens_[pos_].compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    int64_t Or() {
        int64_t value = And();
        while (At("Or")) {
            ++pos_;
            value = (value | And());
        }
        return value;
    }
    int64_t And() {
        int64_t value = Comparison();
        while (At("And")) {
            ++pos_;
            value = (value & Comparison());
        }
        return value;
    }
    int64_t Comparison() {
        const int64_t left = Sum();
        for (const char* op : {"<=", ">=", "<>", "<", ">", "="}) {
            if (!At(op))
                continue;
            ++pos_;
            const int64_t right = Sum();
            const QString o = QLatin1String(op);
            const bool result = o == QLatin1String("<=")   ? left <= right
                                : o == QLatin1String(">=") ? left >= right
                                : o == QLatin1String("<>") ? left != right
                                : o == QLatin1String("<")  ? left < right
                                : o == QLatin1String(">")  ? left > right
                                                           : left == right;
            return result ? -1 : 0;
        }
        return left;
    }
    int64_t Sum() {
        int64_t value = Unary();
        while (At("+") || At("-")) {
            const bool plus = At("+");
            ++pos_;
            value = plus ? value + Unary() : value - Unary();
        }
        return value;
    }
    int64_t Unary() {
        if (At("-")) {
            ++pos_;
            return -Unary();
        }
        if (At("Not")) {
            ++pos_;
            return ~Unary();
        }
        if (At("(")) {
            ++pos_;
            const int64_t value = Or();
            if (!At(")"))
                throw std::invalid_argument("unclosed parenthesis");
            ++pos_;
            return value;
        }
        if (pos_ >= tokens_.size())
            throw std::invalid_argument("expression ends early");
        const QString word = tokens_[pos_++];
        bool number = false;
        const int64_t value = word.toLongLong(&number);
        if (number)
            return value;
        if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1;
        if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0;
        const auto found = variables_.find(word.toLower());
        if (found == variables_.end())
            throw std::invalid_argument("unknown name " + word.toStdString());
        return *found;
    }

    const Variables& variables_;
    QStringList tokens_;
    qsizetype pos_ = 0;
};

inline int64_t Evaluate(const QString& text, const Variables& variables) {
    return Expression(text, variables).Value();
}

// Runs one line: `name = expression` or `If condition Then name = expression`.
inline void Run(const QString& line, Variables& variables) {
    static const QRegularExpression oneLineIf(
        QStringLiteral(R"(^\s*If\s+(.+)\s+Then\s+(\w+)\s*=\s*(.+?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assignment(QStringLiteral(R"(^\s*(\w+)\s*=\s*(.+?)\s*$)"));
    if (const auto m = oneLineIf.match(line); m.hasMatch()) {
        if (Evaluate(m.captured(1), variables) != 0)
            variables[m.captured(2).toLower()] = Evaluate(m.captured(3), variables);
        return;
    }
    if (const auto m = assignment.match(line); m.hasMatch()) {
        variables[m.captured(1).toLower()] = Evaluate(m.captured(2), variables);
        return;
    }
    throw std::invalid_argument("not a line these tests run: " + line.toStdString());
}

// Runs lines from `from` as VB runs them, block Ifs included (If ... Then, ElseIf, Else, End If), over
// the lines Run understands; comments and Dim lines are passed over. Returns the position of the first
// other line it reaches (a call, an Exit, a raise), or of an End If that closes a block begun before
// `from`. A caller stands variables in for the calls a condition makes.
inline qsizetype Walk(const QStringList& lines, qsizetype from, Variables& variables) {
    static const QRegularExpression blockIf(QStringLiteral(R"(^If\s+(.+?)\s+Then\s*('.*)?$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression elseIf(QStringLiteral(R"(^ElseIf\s+(.+?)\s+Then\s*('.*)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression runnable(QStringLiteral(R"(^(If\s+.+\s+Then\s+\w+\s*=.+|\w+\s*=.+)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Per open block: 1 while its branch runs, 0 while none has run yet, -1 once one has.
    std::vector<int> blocks;
    const auto running = [&blocks] {
        return std::all_of(blocks.begin(), blocks.end(), [](int b) { return b == 1; });
    };
    for (qsizetype i = from; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'\'') ||
            line.startsWith(QLatin1String("Dim "), Qt::CaseInsensitive))
            continue;
        if (const auto m = blockIf.match(line); m.hasMatch()) {
            blocks.push_back(!running() ? -1 : Evaluate(m.captured(1), variables) != 0 ? 1 : 0);
            continue;
        }
        if (line.compare(QLatin1String("End If"), Qt::CaseInsensitive) == 0) {
            if (blocks.empty())
                return i;
            blocks.pop_back();
            continue;
        }
        const bool isElse = line.compare(QLatin1String("Else"), Qt::CaseInsensitive) == 0;
        const auto m = elseIf.match(line);
        if (isElse || m.hasMatch()) {
            if (blocks.empty())
                return i;
            const int before = blocks.back();
            blocks.pop_back();
            const bool outer = running();
            blocks.push_back(before != 0 || !outer                               ? -1
                             : isElse || Evaluate(m.captured(1), variables) != 0 ? 1
                                                                                 : 0);
            continue;
        }
        if (!running())
            continue;
        if (!runnable.match(line).hasMatch())
            return i;
        Run(line, variables);
    }
    return lines.size();
}

// What Exists answers a line that refuses a value another record holds, with the record at Index 3:
// `found` stands for the call, `foundAt` for the position it gives back.
struct Search {
    const char* holder;
    int64_t found, foundAt;
    bool refuses;
};

inline constexpr Search kSearches[] = {
    {"no record", 0, 0, false},
    {"the record at Index", -1, 3, false},
    {"another record", -1, 5, true},
};

} // namespace vblines
