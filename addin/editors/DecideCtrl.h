#pragma once
// The first page of the member dialog: whether the member is a property, a method or an event, and
// its description and help context id (the project's help file shown beside them, read-only).
// Choosing a kind raises Click as the user's choice; a load raises nothing.
#include "addin/codetext/VXCodes.h"
#include "addin/editors/AttributesCtrl.h"
#include "platform/forms/OptionButton.h"

#include <QGroupBox>
#include <QWidget>

#include <array>
#include <cstdint>

class VXMember;

class DecideCtrl : public QWidget {
    Q_OBJECT
public:
    explicit DecideCtrl(QWidget* parent = nullptr);

    // 1 method gives option 1, 4 event option 2, every other kind option 0 (property); and back.
    static int32_t ControlIndexFromMemberType(MemberKind nMemberType);
    static MemberKind MemberTypeFromControlIndex(int32_t Index);

    // Loads (bLoadControl) or saves the member's kind, description and help context id, each step
    // by itself.
    void Update(VXMember& oVXMember, bool bLoadControl = false);
    void Clear();
    void Refresh() { repaint(); }

    MemberKind MemberType() const { return MemberTypeFromControlIndex(Selected()); }
    void setMemberType(MemberKind New_MemberType);
    // The first selected option, 0 when none is.
    int32_t Selected() const;
    // Whether the method option is enabled; setting it changes nothing.
    bool PropertyOnly() const { return OptSelect[1]->isEnabled(); }
    void setPropertyOnly(bool bOnly) { (void)bOnly; }

    QString Description() const { return AttributesCtrl1->Description(); }
    void setDescription(const QString& sDescription) { AttributesCtrl1->setDescription(sDescription); }
    int32_t HelpContextID() const { return AttributesCtrl1->HelpContextID(); }
    void setHelpContextID(int32_t nHelpID) { AttributesCtrl1->setHelpContextID(nHelpID); }
    QString HelpFileName() const { return AttributesCtrl1->HelpFileName(); }
    void setHelpFileName(const QString& sHelpFileName) { AttributesCtrl1->setHelpFileName(sHelpFileName); }

    QGroupBox* Frame1 = nullptr;
    std::array<vb::forms::OptionButton*, 3> OptSelect{};
    AttributesCtrl* AttributesCtrl1 = nullptr;

signals:
    void Click(int32_t Index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OptSelect_Click(int32_t Index);

    bool loading_ = false;
};
