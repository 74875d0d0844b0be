// The module-file reader: the first byte picks the kind (class, standard, form), the rest is the file.
// Whatever it reads must scan, list its members, take changes and write back to what it read.
#include "platform/ide/VBIDE.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts instead of throwing or returning, so every broken condition ends the run as a crash tied
// to the input that caused it.
void check(bool condition) {
    if (!condition)
        std::abort();
}

// Checks that the declaration scan and the member list stay inside the module's line count, and
// that the procedure lookups agree; it runs once on the module as read and once after it is
// changed.
void exerciseModule(const std::shared_ptr<VBIDE::CodeModule>& code) {
    using namespace VBIDE;
    const int32_t count = code->CountOfLines();
    const DeclarationScan& scan = code->Declarations();
    for (const Declaration& d : scan.declarations) {
        check(d.line >= 1 && d.line <= d.lastLine && d.lastLine <= d.endLine && d.endLine <= count);
        // For a procedure, the span from startLine to extentEnd must enclose its declaration lines
        // and still end inside the module.
        if (d.isProcedure())
            check(d.startLine >= 1 && d.startLine <= d.line && d.extentEnd >= d.endLine &&
                  d.extentEnd <= count);
    }
    check(scan.declarationLines >= 0 && scan.declarationLines <= count);
    const auto members = code->Members();
    for (int32_t i = 1; i <= members->Count(); ++i) {
        const auto member = members->Item(i);
        check(member->CodeLocation() >= 1 && member->CodeLocation() <= count);
        member->Description();
        member->HelpContextID();
        member->ProcedureID();
        member->Hidden();
        // Each member is looked up as all four procedure kinds; a kind it lacks throws vb::Error,
        // which is swallowed, so only the kinds that are found are checked.
        if (member->Type() == MemberType::Method || member->Type() == MemberType::Property) {
            for (ProcKind kind : {ProcKind::Proc, ProcKind::Get, ProcKind::Let, ProcKind::Set}) {
                try {
                    const int32_t start = code->ProcStartLine(member->Name(), kind);
                    const int32_t body = code->ProcBodyLine(member->Name(), kind);
                    // The body line must fall within the counted lines from the start; with start
                    // 4 and a count of 3, body must lie between 4 and 6.
                    check(start <= body && body < start + code->ProcCountLines(member->Name(), kind));
                } catch (const vb::Error&) {
                }
            }
        }
    }
    int32_t sl = 1, sc = 1, el = count, ec = 1;
    code->Find(QStringLiteral("Sub"), sl, sc, el, ec, true, false, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace VBIDE;
    if (size == 0)
        return 0;
    // The first byte modulo 3 picks the kind, so byte 4 picks Standard.
    const ModuleFileKind kinds[] = {ModuleFileKind::Class, ModuleFileKind::Standard,
                                    ModuleFileKind::Designer};
    const ModuleFileKind kind = kinds[data[0] % 3];
    // The rest of the input is the file and may be empty.
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    ModuleReadResult read = ReadModuleText(bytes, kind);
    // A failed read must still name a line of at least 1 and give a problem text.
    if (!read.text) {
        check(read.problemLine >= 1 && !read.problem.isEmpty());
        return 0;
    }
    // Copied before the move below, so the later comparisons still see what was read.
    const ModuleText original = *read.text;
    auto text = std::make_shared<ModuleText>(std::move(*read.text));
    auto component =
        std::make_shared<VBComponent>(ComponentType::ClassModule, text, std::weak_ptr<VBComponents>());
    // The bytes read are kept, or its lines give them back to the byte.
    check(text->unwritableBytes.isNull() ? WriteModuleText(*text).bytes == std::optional<QByteArray>(bytes)
                                         : text->unwritableBytes == bytes);

    // Written as a changed module, it reads back to the same header, attributes, lines and attribute lines.
    const ModuleWriteResult written = WriteModuleText(*text);
    // The unchanged text must always be writable.
    check(written.bytes.has_value());
    const ModuleReadResult again = ReadModuleText(*written.bytes, kind);
    check(again.text.has_value());
    check(again.text->header == original.header &&
          again.text->moduleAttributes == original.moduleAttributes && again.text->code == original.code &&
          again.text->hidden == original.hidden);

    auto code = component->CodeModule();
    exerciseModule(code);

    // Changes through the object model keep the module readable.
    const auto members = code->Members();
    // Only the first member is changed, and only when the module has one; the quoted description
    // and the hidden flag must read straight back.
    if (members->Count() > 0) {
        const auto member = members->Item(1);
        member->setDescription(QStringLiteral("d \"q\""));
        check(member->Description() == QStringLiteral("d \"q\""));
        member->setHidden(true);
        check(member->Hidden());
    }
    code->AddFromString(QStringLiteral("Public Sub Added()\r\nEnd Sub\r\n"));
    code->InsertLines(code->CountOfLines() + 1, QStringLiteral("' end"));
    const int32_t lines = code->CountOfLines();
    const ModuleWriteResult changed = component->FileBytes();
    check(changed.bytes.has_value());
    const ModuleReadResult reread = ReadModuleText(*changed.bytes, kind);
    // The written file must hold exactly as many code lines as the module after the added Sub and
    // the trailing comment line.
    check(reread.text.has_value() && static_cast<int32_t>(reread.text->code.size()) == lines);
    // The second pass checks the scan and lookups against the changed module.
    exerciseModule(code);
    return 0;
}
