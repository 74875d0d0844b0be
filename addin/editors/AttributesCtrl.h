#pragma once
// The three attributes that components and members share: the description, the project's help file
// (shown read-only by every host) and the help context id. Update loads them from, or saves them to,
// any object that offers members of those names, so one control serves classes and members alike.
#include "addin/editors/TextBoxHookCtrl.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/StdFont.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>
#include <array>
#include <cstdint>

class AttributesCtrl : public QWidget {
    Q_OBJECT
public:
    explicit AttributesCtrl(QWidget* parent = nullptr);

    QString Description() const;
    void setDescription(const QString& sDescription);
    QString HelpFileName() const { return TxtHelpFile->Text(); }
    void setHelpFileName(const QString& sHelpFileName) { TxtHelpFile->setText(sHelpFileName); }
    bool HelpFileNameEdit() const { return TxtHelpFile->isEnabled(); }
    void setHelpFileNameEdit(bool bEdit);
    // The number in the box as a Long; a number beyond a Long is the platform's overflow (error 6).
    int32_t HelpContextID() const;
    void setHelpContextID(int32_t nHelpContextID);

    // Load (bLoadControl) or save the members the object offers: Description, HelpFileName and
    // HelpContextID, each by itself. A member the object lacks or cannot write, or a value that does
    // not convert, is passed over and the others still go through.
    template <class Object> void Update(Object& o, bool bLoadControl = false) {
        if (bLoadControl) {
            vb::ResumeNext([&] {
                if constexpr (requires { o.Description(); })
                    setDescription(o.Description());
            });
            vb::ResumeNext([&] {
                if constexpr (requires { o.HelpFileName(); })
                    setHelpFileName(o.HelpFileName());
            });
            vb::ResumeNext([&] {
                if constexpr (requires { o.HelpContextID(); })
                    setHelpContextID(o.HelpContextID());
            });
            return;
        }
        vb::ResumeNext([&] {
            if constexpr (requires { o.Description(QString()); })
                o.Description(Description());
        });
        vb::ResumeNext([&] {
            if constexpr (requires { o.HelpFileName(QString()); })
                o.HelpFileName(HelpFileName());
        });
        vb::ResumeNext([&] {
            if constexpr (requires { o.HelpContextID(int32_t()); })
                o.HelpContextID(HelpContextID());
        });
    }

    void Refresh() { repaint(); }

    int32_t BackColor() const { return backColor_; }
    void setBackColor(int32_t nColor);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t nColor);
    int16_t BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int16_t nStyle);
    vb::StdFont Font() const;
    void setFont(const vb::StdFont& oFont);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool bEnabled);

    QGroupBox* const Frame1;
    // 0 description, 1 help file, 2 help context id.
    std::array<QLabel*, 3> labels;
    QPlainTextEdit* const txtDescription;
    TextBoxHookCtrl* const TxtHelpID;
    TextBoxHookCtrl* const TxtHelpFile;

signals:
    void Click();
    void PropertyChanged(const QString& PropertyName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void UserControl_Resize();

    int32_t backColor_;
    int32_t foreColor_;
    int16_t borderStyle_ = 0;
    bool enabled_ = true;
};
