/*
 * The list-box and button-layout routines of the editor dialogs. Every list routine wraps its
 * control in ListControl, which forwards each call to whichever of ListBox or ComboBox the control
 * is. Text lookups go through findEntry, which tries a whole-text match before a prefix match, so
 * a longer entry that begins with the text cannot win over an equal one. The two argument routines
 * run each step inside vb::ResumeNext, so a step that throws is skipped and the later steps still
 * run. FillArgumentsFromList copies the return record before clearing the arguments and adds it
 * back last.
 */
#include "addin/editors/modVexlaneUtility.h"

#include "addin/codetext/modVexlaneUtility.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Twips.h"
#include "platform/runtime/Ignoring.h"
#include "platform/runtime/Rounding.h"

namespace modVexlaneUtility {

namespace {

// Turns vb::RoundHalfEven's result into an int32_t; every computed position and gap below goes
// through it.
int32_t rounded(double value) {
    return static_cast<int32_t>(vb::RoundHalfEven(value));
}

// The members the routines use of a list or combo box, whichever the control is.
class ListControl {
public:
    // qobject_cast yields null for a control of another type, so at least one of the two pointers
    // is set once the constructor returns.
    explicit ListControl(QWidget* control)
        : list_(qobject_cast<vb::forms::ListBox*>(control)),
          combo_(qobject_cast<vb::forms::ComboBox*>(control)) {
        // This throw is what lets the forwarding members below dereference combo_ whenever list_
        // is null.
        if (!list_ && !combo_)
            throw vb::Error(438, QStringLiteral("modVexlaneUtility"),
                            QStringLiteral("Object doesn't support this property or method"));
    }

    // Each forwarder tests list_ first, so a control that casts to ListBox is always handled as
    // one.
    int32_t ListCount() const { return list_ ? list_->ListCount() : combo_->ListCount(); }
    QString List(int32_t i) const { return list_ ? list_->List(i) : combo_->List(i); }
    void setListIndex(int32_t i) const { list_ ? list_->setListIndex(i) : combo_->setListIndex(i); }
    void Clear() const { list_ ? list_->Clear() : combo_->Clear(); }
    void AddItem(const QString& text, int32_t at = -1) const {
        list_ ? list_->AddItem(text, at) : combo_->AddItem(text, at);
    }
    int32_t FindString(const QString& text) const {
        return list_ ? list_->FindString(text) : combo_->FindString(text);
    }
    int32_t FindStringExact(const QString& text) const {
        return list_ ? list_->FindStringExact(text) : combo_->FindStringExact(text);
    }
    int32_t HorizontalExtent() const {
        return list_ ? list_->HorizontalExtent() : combo_->HorizontalExtent();
    }
    void setHorizontalExtent(int32_t extent) const {
        list_ ? list_->setHorizontalExtent(extent) : combo_->setHorizontalExtent(extent);
    }
    // update() schedules a repaint through Qt's event loop rather than painting at once.
    void Refresh() const { list_ ? list_->update() : combo_->update(); }

private:
    vb::forms::ListBox* list_;
    vb::forms::ComboBox* combo_;
};

// An entry equal to the text, compared without the entry's type marks.
int32_t findEqualWithoutMarks(const ListControl& list, const QString& sText) {
    // Returns the first equal entry in list order, or -1 for an empty list or no match.
    for (int32_t i = 0; i < list.ListCount(); ++i) {
        const QString entry = list.List(i);
        // Only entries holding '*', '?', '()' or surrounding whitespace go through StripTypeMarks;
        // every other entry is compared as it stands.
        const bool marked = entry.contains(QLatin1Char('*')) || entry.contains(QLatin1Char('?')) ||
                            entry.contains(QLatin1String("()")) || entry != entry.trimmed();
        const QString bare = marked ? StripTypeMarks(entry) : entry;
        // The length test skips the case-insensitive compare for entries of another length; the
        // compare lets "form" equal "Form".
        if (bare.size() == sText.size() && bare.compare(sText, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int32_t findEntry(const ListControl& list, const QString& sText, bool bWithoutMarks) {
    // Example: entries "Formation" then "Form" and text "form": the whole-text pass returns index
    // 1, so the prefix lookup, which could stop at "Formation", is never reached.
    const int32_t equal = bWithoutMarks ? findEqualWithoutMarks(list, sText) : list.FindStringExact(sText);
    return equal >= 0 ? equal : list.FindString(sText);
}

} // namespace

void ArrangeButtons(bool bVertical, int32_t& nGap, QWidget* oContainer, int32_t nWidth, int32_t nHeight,
                    const std::vector<QWidget*>& oButtons) {
    const auto n = static_cast<int32_t>(oButtons.size());
    const int32_t W = oContainer->width();
    const int32_t H = oContainer->height();
    if (bVertical) {
        if (nGap == -1) {
            // A spread column divides by n - 1, so zero or one button raises error 11 here instead
            // of dividing by zero.
            if (n < 2)
                throw vb::Error(11, QStringLiteral("ArrangeButtons"), QStringLiteral("Division by zero"));
            // Leaves 8 pixels above the first button and below the last. Example: H 200, three
            // buttons 40 high gives (200 - 120 - 16) / 2 = 32, so the tops are 8, 80 and 152, and
            // the last bottom is 192.
            nGap = rounded(double(H - n * nHeight - 16) / (n - 1));
        }
        // Example: W 100 and nWidth 75 give 12.5, which rounds half to even to 12.
        const int32_t left = rounded((W - nWidth) / 2.0);
        int32_t top = 8;
        for (QWidget* button : oButtons) {
            button->setGeometry(left, top, nWidth, nHeight);
            top += nHeight + nGap;
        }
        return;
    }
    if (nGap == -1)
        nGap = rounded(double(W - n * nWidth - 16) / n);
    const int32_t top = rounded((H - nHeight) / 2.0);
    int32_t left = 8;
    for (QWidget* button : oButtons) {
        button->setGeometry(left, top, nWidth, nHeight);
        left += nWidth + nGap;
    }
}

void ArrangeFormButtons(bool bVertical, int32_t& nGap, int32_t nWidth, int32_t nHeight, int32_t nLeft,
                        int32_t nTop, int32_t nBandWidth, int32_t nBandHeight,
                        const std::vector<QWidget*>& oButtons) {
    using namespace vb::forms;
    const auto n = static_cast<int32_t>(oButtons.size());
    if (bVertical) {
        // m is 16 pixels expressed in twips; at 15 twips a pixel it is 240.
        const int32_t m = rounded(16.0 * Twips::TwipsPerPixelY());
        if (nGap == -1) {
            if (n < 2)
                throw vb::Error(11, QStringLiteral("ArrangeFormButtons"), QStringLiteral("Division by zero"));
            // Example: band 2000, m 240, three buttons 375 high gives (2000 - 480 - 1125) / 2 =
            // 197.5, which rounds to 198.
            nGap = rounded(double(nBandHeight - 2 * m - n * nHeight) / (n - 1));
        }
        // The column is offset by nLeft, but its first top is m from the band's own top; nTop is
        // not added.
        const int32_t left = nLeft + rounded((nBandWidth - nWidth) / 2.0 - 1);
        int32_t top = m;
        for (QWidget* button : oButtons) {
            Twips::Move(button, left, top, nWidth, nHeight);
            top += nHeight + nGap;
        }
        return;
    }
    const int32_t m = rounded(16.0 * Twips::TwipsPerPixelX());
    const int32_t top = nTop + rounded((nBandHeight - nHeight) / 2.0 - 1);
    int32_t left = 0;
    if (nGap == -1) {
        // Puts the first button at the left margin m. The last one ends at m from the right only
        // for a pair. Example: band 3000, width 1000 gives a gap of 520 and lefts of 240 and 1760.
        nGap = nBandWidth - 2 * m - n * nWidth;
        left = m;
    } else {
        // Centres the span n * nWidth + nGap, which equals the row's width when n is 2.
        left = rounded((nBandWidth - n * nWidth - nGap) / 2.0);
    }
    for (QWidget* button : oButtons) {
        Twips::Move(button, left, top, nWidth, nHeight);
        left += nWidth + nGap;
    }
}

void SetListHorizontalExtent(int32_t nCharWidth, QWidget* oList) {
    const ListControl list(oList);
    // Sets the smallest extent and then reads it back, so whatever the control keeps becomes the
    // floor of the result.
    list.setHorizontalExtent(10);
    const int32_t lowest = list.HorizontalExtent();
    int32_t widest = 0;
    for (int32_t i = 0; i < list.ListCount(); ++i)
        widest = std::max(widest, int32_t(list.List(i).size()) * nCharWidth);
    list.setHorizontalExtent(std::max(lowest, widest));
    list.Refresh();
}

void FindListString(QWidget* oList, const QString& sText, bool bStripMarks, bool bFallBack) {
    const ListControl list(oList);
    // The fallback is found before the text, by exact match first and then by prefix, like any
    // other lookup.
    const int32_t fallBack = bFallBack ? findEntry(list, QStringLiteral("Variant"), false) : -1;
    const QString text = bStripMarks ? StripTypeMarks(sText.toLower()) : sText.toLower();
    const int32_t found = findEntry(list, text, bStripMarks);
    // A match wins over the fallback; with neither, the index is -1.
    list.setListIndex(found >= 0 ? found : fallBack);
}

void AddListStringUnique(QWidget* oList, const QString& sText, int32_t nPosition, bool bForce) {
    const ListControl list(oList);
    // The uniqueness check uses only FindStringExact; a prefix match does not block the insert.
    if (bForce || list.FindStringExact(sText) < 0)
        list.AddItem(sText, nPosition);
}

void FillListFromKeyList(QWidget* oList, VXKeyListGeneral& oKeyList, bool bKeys, const QString& sLeaveOut) {
    const ListControl list(oList);
    list.Clear();
    const QString leaveOut = sLeaveOut.toLower();
    // The key list is indexed from 1 to Count.
    for (int32_t i = 1; i <= oKeyList.Count(); ++i) {
        const QString entry = bKeys ? oKeyList.Key(i) : oKeyList.Item(i);
        // An empty sLeaveOut keeps every entry. The compare ignores case, so the lowercasing above
        // does not change which entry is left out.
        if (leaveOut.isEmpty() || entry.compare(leaveOut, Qt::CaseInsensitive) != 0)
            list.AddItem(entry);
    }
}

void FillListFromArguments(QWidget* oList, VXArguments& oArgs, bool bKeys, int16_t nForm,
                           const QString& sLeaveOut) {
    std::optional<ListControl> list;
    // A control that is neither list kind throws 438 inside ResumeNext, which leaves list empty,
    // and the routine returns without touching anything.
    vb::ResumeNext([&] { list.emplace(oList); });
    if (!list)
        return;
    int32_t n = 0;
    // The return record is counted by Count, so one is subtracted to leave it out. If this step
    // throws, n stays 0 and no entry is added.
    vb::ResumeNext([&] { n = oArgs.Count() - (oArgs.HasReturn() ? 1 : 0); });
    vb::ResumeNext([&] { list->Clear(); });
    const QString leaveOut = sLeaveOut.trimmed().toLower();
    for (int32_t i = 1; i <= n; ++i) {
        // Each argument runs in its own ResumeNext, so a failing argument drops only itself.
        vb::ResumeNext([&] {
            if (!leaveOut.isEmpty() && oArgs.ArgumentEx(i).compare(leaveOut, Qt::CaseInsensitive) == 0)
                return;
            if (nForm == 1)
                list->AddItem(oArgs.ArgumentEx(i));
            else if (nForm != 0)
                list->AddItem(oArgs.Argument(i));
            else
                list->AddItem(bKeys ? oArgs.Key(i) : oArgs.Item(i));
        });
    }
    // Selects index 0, or -1 when the list ended up empty.
    vb::ResumeNext([&] { list->setListIndex(list->ListCount() > 0 ? 0 : -1); });
}

void FillArgumentsFromList(QWidget* oList, VXArguments& oArgs) {
    std::optional<VXArgumentsRecord> returnRecord;
    // The return record's fields are copied before Clear erases them, taken from the last
    // position, Count.
    vb::ResumeNext([&] {
        if (!oArgs.HasReturn())
            return;
        const int32_t last = oArgs.Count();
        const vb::Variant at(last);
        returnRecord = VXArgumentsRecord{oArgs.AsArray(at),      oArgs.AsByVal(at),   oArgs.AsOptional(at),
                                         oArgs.AsParamArray(at), oArgs.AsDefault(at), oArgs.Item(last),
                                         oArgs.Key(last)};
    });
    vb::ResumeNext([&] { oArgs.Clear(); });
    vb::ResumeNext([&] {
        const ListControl list(oList);
        QStringList lines;
        for (int32_t i = 0; i < list.ListCount(); ++i)
            lines << list.List(i);
        // Every line is joined with ", " into one text and handed to Arguments to rebuild the
        // records.
        oArgs.Arguments(lines.join(QStringLiteral(", ")));
    });
    if (!returnRecord)
        return;
    // Uniqueness is switched off so the return record is added even if its key repeats an
    // argument's key, then switched back on.
    vb::ResumeNext([&] { oArgs.Unique(false); });
    vb::ResumeNext([&] {
        oArgs.AddItem(returnRecord->Item, returnRecord->Key, returnRecord->AsByVal, returnRecord->AsOptional,
                      returnRecord->AsParamArray, returnRecord->AsArray, returnRecord->Default, 0);
    });
    vb::ResumeNext([&] { oArgs.Unique(true); });
    // Marks the re-added last record as the return again.
    vb::ResumeNext([&] { oArgs.HasReturn(true); });
}

} // namespace modVexlaneUtility
