#pragma once
// The codes of the extensibility library, with the values the environment gives them.
#include <cstdint>

namespace VBIDE {

enum class ComponentType : int32_t {
    StdModule = 1,
    ClassModule = 2,
    MSForm = 3,
    ResFile = 4,
    VBForm = 5,
    VBMDIForm = 6,
    PropPage = 7,
    UserControl = 8,
    DocObject = 9,
    RelatedDocument = 10,
    ActiveXDesigner = 11,
};

// Procedure kinds of the procedure lookups.
enum class ProcKind : int32_t {
    Proc = 0, // Sub or Function
    Let = 1,
    Set = 2,
    Get = 3,
};

enum class MemberType : int32_t {
    Method = 1,
    Property = 2,
    Variable = 3,
    Event = 4,
    Const = 5,
};

enum class ControlType : int32_t {
    Button = 1, // msoControlButton, the only kind the add-in adds
};

enum class ConnectMode : int32_t {
    AfterStartup = 0,
    Startup = 1,
    External = 2,
    CommandLine = 3,
};

enum class DisconnectMode : int32_t {
    HostShutdown = 0,
    UserClosed = 1,
};

} // namespace VBIDE
