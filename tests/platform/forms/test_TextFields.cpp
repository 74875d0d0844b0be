// The key rule every text field shares, tried on the plain Qt fields the platform's boxes do not
// cover: keys as the display sends them, an Alt chord carrying the key's own character.
#include "platform/forms/TextBox.h"
#include "tests/support/WidgetTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

// One kind of plain Qt text widget: a name for the trace, a factory that makes a fresh widget, and
// a reader that returns the text it holds.
struct Field {
    const char* kind;
    std::function<QWidget*()> make;
    std::function<QString(QWidget*)> text;
};

// Each reader casts back to the type that its own factory builds, so the two functions in a row
// must stay paired.
const Field kFields[] = {
    {"line edit", [] { return new QLineEdit; },
     [](QWidget* w) { return static_cast<QLineEdit*>(w)->text(); }},
    {"plain text edit", [] { return new QPlainTextEdit; },
     [](QWidget* w) { return static_cast<QPlainTextEdit*>(w)->toPlainText(); }},
    {"text edit", [] { return new QTextEdit; },
     [](QWidget* w) { return static_cast<QTextEdit*>(w)->toPlainText(); }},
    {"editable combo box",
     [] {
         auto* combo = new QComboBox;
         // Only an editable combo box has text to type into, and currentText then returns what was
         // typed.
         combo->setEditable(true);
         return combo;
     },
     [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }},
};

// A chord types nothing: an access key or a menu takes it, else the field beeps. A character that a
// layout types with Alt held (AltGr) is typed, as is any key without Alt.
TEST(TextFields, AnAltChordNeverTypesInAnyField) {
    // For each key event, the row gives the key, the character the event carries and its
    // modifiers. It then gives the text that must be appended, the beeps expected, and whether the
    // name box ("name") or the File menu ("menu") takes the chord, or neither ("").
    const struct {
        Qt::Key key;
        const char16_t* text;
        Qt::KeyboardModifiers modifiers;
        const char16_t* typed;
        int beeps;
        const char* reaches;
    } rows[] = {
        {Qt::Key_Q, u"q", Qt::AltModifier, u"", 1, ""},
        {Qt::Key_Z, u"z", Qt::AltModifier, u"", 1, ""},
        {Qt::Key_W, u"W", Qt::AltModifier | Qt::ShiftModifier, u"", 1, ""},
        {Qt::Key_1, u"1", Qt::AltModifier, u"", 1, ""},
        {Qt::Key_N, u"n", Qt::AltModifier, u"", 0, "name"},
        {Qt::Key_F, u"f", Qt::AltModifier, u"", 0, "menu"},
        {Qt::Key_Q, u"@", Qt::AltModifier | Qt::ControlModifier, u"@", 0, ""},
        {Qt::Key_E, u"\u20ac", Qt::GroupSwitchModifier, u"\u20ac", 0, ""},
        {Qt::Key_Q, u"q", Qt::NoModifier, u"q", 0, ""},
    };
    int beeps = 0;
    // Beeps go to the local counter, which each row sets back to 0 before its key.
    vb::forms::SetBeepHook([&beeps] { ++beeps; });
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.kind);
        QMainWindow window;
        QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
        file->addAction(QStringLiteral("E&xit"));
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        QWidget* box = field.make();
        // The &Name: label with its buddy gives Alt+N a target, and &File gives Alt+F one. Alt+Q,
        // Z, Shift+W and 1 have none, so each must beep.
        auto* label = new QLabel(QStringLiteral("&Name:"));
        auto* name = new vb::forms::TextBox;
        label->setBuddy(name);
        for (QWidget* w : std::initializer_list<QWidget*>{box, label, name})
            layout->addWidget(w);
        window.setCentralWidget(central);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (const auto& row : rows) {
            SCOPED_TRACE(QString::fromUtf16(row.text).toStdString());
            // Focus returns to the field before each row, because a row that reaches "name" moves
            // it away.
            box->setFocus();
            ASSERT_TRUE(box->hasFocus());
            const QString before = field.text(box);
            beeps = 0;
            // The event goes to whichever widget has focus and carries its character as well as
            // its key code. For example, Alt+Ctrl+Q carrying "@" must append "@", while Alt+Q
            // carrying "q" appends nothing.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), row.key,
                                QString::fromUtf16(row.text), row.modifiers);
            EXPECT_EQ(field.text(box), before + QString::fromUtf16(row.typed));
            EXPECT_EQ(beeps, row.beeps);
            EXPECT_EQ(name->hasFocus(), std::string(row.reaches) == "name");
            EXPECT_EQ(file->isVisible(), std::string(row.reaches) == "menu");
            // Closes the menu and clears the bar's active action, so the next row starts with no
            // menu open.
            file->hide();
            window.menuBar()->setActiveAction(nullptr);
        }
    }
    vb::forms::SetBeepHook(nullptr);
}

} // namespace
