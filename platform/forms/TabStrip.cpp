/*
 * Makes QTabBar count tabs from 1. selecting_ silences the currentChanged Click while code
 * selects, so setSelectedItem raises exactly one Click even when the index is unchanged.
 */
#include "platform/forms/TabStrip.h"

#include "platform/runtime/VBError.h"

namespace vb::forms {

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!selecting_)
            emit Click();
    });
}

void TabStrip::setSelectedItem(int32_t Index) {
    if (Index < 1 || Index > count())
        throw vb::Error(380, QStringLiteral("SelectedItem"), QStringLiteral("Invalid property value"));
    selecting_ = true;
    setCurrentIndex(Index - 1);
    selecting_ = false;
    emit Click();
}

} // namespace vb::forms
