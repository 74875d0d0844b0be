#pragma once
// The platform's tab strip. Tabs are counted from 1. Click follows every change of the selected tab
// by the user, and every selection by code, even of the tab already selected: the platform's tab
// strip clicks on each selection in code, and the dialogs' Ctrl+Tab relies on it.
#include <QTabBar>
#include <cstdint>

namespace vb::forms {

class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    int32_t SelectedItem() const { return currentIndex() + 1; }
    void setSelectedItem(int32_t Index);
    int32_t TabCount() const { return count(); }

signals:
    void Click();

private:
    bool selecting_ = false;
};

} // namespace vb::forms
