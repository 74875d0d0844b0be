#pragma once
// The process-wide data of the class model and the generators (name tables, type lists, quote strings,
// counted by InitModuleData and ReleaseModuleData) and the small routines every part uses: links back
// to owners, interface member names and type codes.
#include "addin/codetext/modVexlaneMainTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace vb {
class Variant;
}
class VXComponent;
class VXComponents;
class VXKeyListGeneral;

namespace modVexlaneMain {


// The first start builds the type lists and tables; each start must be matched by one release, and
// the release that matches the first start drops the shared objects again. A release without a
// start changes nothing.
void InitModuleData();
void ReleaseModuleData();
int32_t ModuleDataUseCount();

// Unsorted lists, each type keyed by its own name; null while the module data is not started.
extern const std::shared_ptr<VXKeyListGeneral>& StdTypes;
extern const std::shared_ptr<VXKeyListGeneral>& ObjectTypes;
extern const std::shared_ptr<VXKeyListGeneral>& AllTypes;
extern const std::shared_ptr<VXKeyListGeneral>& KeyTypes;

// Scope words by scope code (0 and 1 both "Private "), each ending in a blank.
extern const std::array<QString, 4>& ScopeNames;
// Component-kind names by ClassType 0 to 8; the unnamed list kind 9 has no entry.
extern const std::array<QString, 9>& ClassTypeNames;
// The lower-case end lines of a Function, a Sub and a Property.
extern const std::array<QString, 3>& ProcEndKeywords;

extern const QString& QuoteChar;
extern const QString& AmpChar;
extern const QString& AmpQuote;
extern const QString& QuoteAmp;

// The owner behind a back-link, or null when the owner is gone or there never was one.
std::shared_ptr<VXComponent> ComponentFromPtr(const std::weak_ptr<VXComponent>& ptr);
std::shared_ptr<VXComponents> ComponentsFromPtr(const std::weak_ptr<VXComponents>& ptr);

// Whether sName is sPrefix, "_" and a rest, ignoring case; a prefix that holds "_" never matches.
bool IsInterfaceProcName(const QString& sPrefix, const QString& sName);

// Whether sName is sInterface (which may hold "_" itself), "_" and a rest, ignoring case.
bool IsNamedUnder(const QString& sInterface, const QString& sName);

// Whether sName is a copy of a member of an interface oComponent implements: the interface's name
// (which may hold "_" itself), "_" and a member the interface has or had when last read or written,
// ignoring case. Where the model does not know the interface's members its module tells them, and
// without a model or a module any rest counts.
bool IsImplementedProc(const VXComponent& oComponent, const QString& sName);
// The interface whose member's copy sName is, by the same rule; nothing for a member of the
// component's own.
QString ImplementedInterfaceOf(const VXComponent& oComponent, const QString& sName);

} // namespace modVexlaneMain
