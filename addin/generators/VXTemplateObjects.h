#pragma once
// The two shared template objects through which every generator writes. InitModuleData creates them on
// its first start and ReleaseModuleData drops them when the last start is released; generators hold no
// reference of their own and reach them on each call.
#include <memory>

class VXModClassCode;
class VXmodListCode;

namespace VXTemplateObjects {

// The module-wide references themselves, null while the module data is not started.
std::shared_ptr<VXModClassCode>& ClassCodeObject();
std::shared_ptr<VXmodListCode>& ListCodeObject();

// The shared instances. A generator call while the module data is not started raises error 91
// "Object variable or With block variable not set", as a call through an empty reference does.
VXModClassCode& ClassCode();
VXmodListCode& ListCode();

} // namespace VXTemplateObjects
