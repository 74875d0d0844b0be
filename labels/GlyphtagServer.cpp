// The library as an in-process server: its three controls by programmatic and class identifier.
#include "labels/EditLabel.h"
#include "labels/Glyphtag.h"
#include "labels/GlyphtagClassIds.h"
#include "platform/com/Server.h"

namespace {

// Each call builds a new control of the given class and wraps it with ShareControl into the shared
// object that the server table's factories return.
template <class Control> std::shared_ptr<vb::Object> make() {
    return vb::forms::ShareControl(new Control);
}

// Each entry pairs a programmatic identifier with its class identifier from GlyphtagClassIds.h, a
// description and the factory for that control class.
vb::com::Server server({
    {QString::fromLatin1(Glyphtags::kEditLabelProgID), QString::fromLatin1(Glyphtags::kEditLabelClassID),
     QStringLiteral("Glyphtag edit-label control"), make<EditLabel>},
    {QString::fromLatin1(Glyphtags::kEditLabelMProgID), QString::fromLatin1(Glyphtags::kEditLabelMClassID),
     QStringLiteral("Glyphtag multi-line edit-label control"), make<EditLabelM>},
    {QString::fromLatin1(Glyphtags::kGlyphtagProgID), QString::fromLatin1(Glyphtags::kGlyphtagClassID),
     QStringLiteral("Glyphtag container label control"), make<Glyphtag>},
});

} // namespace

VX_COM_SERVER_EXPORTS(server)
