#pragma once
// The list-box and layout routines shared by the main window and the editor dialogs (the text
// routines of the same module are in addin/codetext/modVexlaneUtility.h). A list argument is a
// vb::forms::ListBox or vb::forms::ComboBox; any other control raises error 438, as a control
// without the list members does.
//
// Entries are matched by their whole text first (ignoring case, and with the type marks "*", "?"
// and "()" stripped where a routine strips them), and by their beginning only when no entry equals
// the text, so an entry that begins another ("Form", "Formation") never hides it.
#include "addin/model/design/VXArguments.h"
#include "addin/model/design/VXKeyListGeneral.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace modVexlaneUtility {

// Places the buttons in their order in a column (bVertical) or a row inside the container, in
// pixels, 8 from its start. A gap of -1 spreads them, and the gap computed is written back. A
// spread column of one button has no gap to compute: error 11.
void ArrangeButtons(bool bVertical, int32_t& nGap, QWidget* oContainer, int32_t nWidth, int32_t nHeight,
                    const std::vector<QWidget*>& oButtons);

// Places the buttons inside a band of a form, all sizes in twips: a column centred across the band,
// or a pair centred in the band (a gap of -1 puts the pair at the two margins of 16 pixels and
// writes the gap back).
void ArrangeFormButtons(bool bVertical, int32_t& nGap, int32_t nWidth, int32_t nHeight, int32_t nLeft,
                        int32_t nTop, int32_t nBandWidth, int32_t nBandHeight,
                        const std::vector<QWidget*>& oButtons);

// Lets the list scroll sideways as far as its longest entry (nCharWidth pixels a character),
// at least 10 pixels.
void SetListHorizontalExtent(int32_t nCharWidth, QWidget* oList);

// Selects the entry that equals the text, else the first that begins with it; bStripMarks first
// strips the text's type marks (and compares entries without theirs). Without a match it selects
// "Variant" when bFallBack is set and the list has it, else nothing.
void FindListString(QWidget* oList, const QString& sText, bool bStripMarks, bool bFallBack);

// Inserts the text at nPosition (-1: the end) unless an entry equals it; bForce inserts anyway.
void AddListStringUnique(QWidget* oList, const QString& sText, int32_t nPosition, bool bForce);

// Refills the list with the key list's keys (bKeys) or items, leaving out sLeaveOut.
void FillListFromKeyList(QWidget* oList, VXKeyListGeneral& oKeyList, bool bKeys, const QString& sLeaveOut);

// Refills the list with the arguments (not the return record), each as nForm asks: 1 the expanded
// argument, another non-zero value the argument text, 0 the key (bKeys) or item; then selects the
// first entry. A step that fails is skipped.
void FillListFromArguments(QWidget* oList, VXArguments& oArgs, bool bKeys, int16_t nForm,
                           const QString& sLeaveOut);

// Rebuilds the arguments from the list's lines, keeping the return record. A step that fails is
// skipped.
void FillArgumentsFromList(QWidget* oList, VXArguments& oArgs);

} // namespace modVexlaneUtility
