#include "platform/forms/QtDialogServices.h"

#include "tests/support/WidgetTest.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace vb::forms;

TEST(QtDialogServices, FilterPairsBecomeQtFilters) {
    EXPECT_EQ(QtFileFilters(QStringLiteral("All Files(*.*)|*.*|Vexlane.dll|Vexlane.dll|Code|*.cls;*.bas")),
              (QStringList{"All Files(*.*) (*.*)", "Vexlane.dll (Vexlane.dll)", "Code (*.cls *.bas)"}));
}

// Presses a key in the next message box that opens, once the event loop runs it.
void pressInNextBox(Qt::Key key, QString* title, QStringList* buttons) {
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *title = box->windowTitle();
        for (QAbstractButton* button : box->buttons())
            buttons->append(button->text());
        if (key == Qt::Key_Return)
            box->defaultButton()->click();
        else
            QTest::keyClick(box, key);
    });
}

TEST(QtDialogServices, MessageBoxButtonsDefaultAndEscape) {
    QtMessageBoxService service;
    QString title;
    QStringList buttons;
    pressInNextBox(Qt::Key_Return, &title, &buttons);
    EXPECT_EQ(service.MsgBox(QStringLiteral("Save?"), vb::vbYesNoCancel | vb::vbDefaultButton2,
                             QStringLiteral("T")),
              vb::vbNo);
    EXPECT_EQ(title, QStringLiteral("T"));
    EXPECT_EQ(buttons.size(), 3);
    pressInNextBox(Qt::Key_Escape, &title, &buttons);
    EXPECT_EQ(service.MsgBox(QStringLiteral("Go on?"), vb::vbOKCancel, QStringLiteral("T")), vb::vbCancel);
}

} // namespace
