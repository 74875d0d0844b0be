// The add-in library's one creatable class, Vexlane.Connect, behind the four exports of an
// in-process server. The generators are handed to the model before the first Connect exists, so
// every code the add-in writes has them.
#include "addin/generators/VXGeneratorFactory.h"
#include "addin/host/Connect.h"
#include "platform/com/Server.h"

namespace {

vb::com::Server server({
    {QStringLiteral("Vexlane.Connect"), QStringLiteral("{970686ED-8F6E-4CA3-98BB-77E98CF21E79}"),
     QStringLiteral("Vexlane - Class Code Generator"),
     [] {
         VXGeneratorFactory::Register();
         return std::make_shared<Connect>();
     }},
});

} // namespace

VX_COM_SERVER_EXPORTS(server)
