#pragma once
// The library's About box: title, version, a short description and a notice, an OK button (default
// and cancel: Escape and the window's close run it) and a button that prints a fax order form on the
// printer and then closes the box. A print that fails ends the job unprinted and leaves the box open.
#include "platform/forms/Dialog.h"
#include "platform/forms/Printer.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

class frmAbout : public vb::forms::Dialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner = nullptr, vb::forms::Printer& printer = vb::forms::ThePrinter());
    ~frmAbout() override;

    // The 31 lines of the order form, numbered from 0.
    static const QStringList& OrderFormLines();
    // The order form, ended and sent; false when the printer failed and the job was abandoned.
    bool PrintOrderForm();

    QLabel* const picIcon;
    QLabel* const lblTitle;
    QLabel* const lblVersion;
    QLabel* const lblDescription;
    QLabel* const lblDisclaimer;
    QPushButton* const cmdOK;
    QPushButton* const cmdOrderForm;

protected:
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DoPrint(const int32_t& nLeft, const int32_t& nTop, const QString& s);
    void printLines();
    void cmdOK_Click();
    void cmdOrderForm_Click();

    vb::forms::Printer& printer_;
};
