#pragma once
// The program's start and its program-wide state: the property bag that keeps the settings of the
// numbered property-bag forms, their counter, and the file the bag is saved in.
#include "DEMOCODE/VXPropertyBag.h"

#include <QString>
#include <cstdint>

namespace modStartUp {

// Made empty at its first use; lives until the program ends.
vxdemo::VXPropertyBag& DemoPropertyBag();

// The number of property-bag forms loaded in the current modal chain.
extern int32_t DemoFormCount;

// PropBag.dat in the program's folder, or in the simulated machine's folder when one is named
// (VX_MACHINE: tests, and installs whose program folder is read-only).
QString PropertyBagFile();

// The bag's stream as the file's words; the file is replaced as a whole, and a failed write leaves
// the old one and is reported in a box.
void SavePropertyBagFile();
// The bag's content replaced by the file's; a missing or damaged file leaves the bag empty. A file
// cut before the bag's settings keeps its records when their names ascend without repeats; otherwise
// it is set aside (renamed, with a box) and the bag starts empty.
void LoadPropertyBagFile();

// Loads the menu, shows the splash window until its Close button, then the menu until it unloads.
void Main();

} // namespace modStartUp
