/*
 * Holds a project's components: each component wraps a shared ModuleText and reaches its
 * collection, and through it the project, by weak pointers. Property setters check the new value,
 * write it as a module attribute, mark the text changed and dirty, and tell the project. The
 * collection keeps its components in order and builds a name index lazily on lookup; renamed keeps
 * that index in step. FileBytes hands back the bytes kept from reading while nothing has changed,
 * and writes the text afresh otherwise.
 */
#include "platform/ide/VBComponent.h"

#include "platform/ide/Attributes.h"
#include "platform/ide/CodeModule.h"
#include "platform/ide/CodePane.h"
#include "platform/ide/Errors.h"
#include "platform/ide/VBProject.h"
#include "platform/runtime/Conversion.h"

#include <algorithm>

namespace VBIDE {

namespace {

// An empty name fails, as does one not starting with a letter; after that only letters, digits and
// underscores pass, so "Module_1" passes and "1Module" or "My-Mod" fail.
bool isIdentifier(const QString& name) {
    if (name.isEmpty() || !name[0].isLetter())
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    return true;
}

} // namespace

VBComponent::VBComponent(ComponentType type, std::shared_ptr<ModuleText> text,
                         std::weak_ptr<VBComponents> collection)
    : type_(type), text_(std::move(text)), collection_(std::move(collection)) {}

QString VBComponent::Name() const {
    return text_->name();
}

// Setting the current name returns before anything is marked changed; the checks come before any
// attribute or index is touched.
void VBComponent::setName(const QString& Name) {
    if (Name == this->Name())
        return;
    if (!isIdentifier(Name) || Name.size() > 40 || !text_->codec.CanEncode(Name))
        Raise(ErrInvalidPropertyValue,
              QStringLiteral("Invalid property value: \"%1\" is no valid module name").arg(Name));
    // Without a live collection no duplicate check is made.
    if (const auto components = collection_.lock()) {
        const auto other = components->find(Name);
        // Finding this very component under the name is no clash.
        if (other && other.get() != this)
            Raise(ErrInvalidPropertyValue,
                  QStringLiteral("Invalid property value: the project has a component named %1 already")
                      .arg(Name));
    }
    SetModuleAttribute(text_->moduleAttributes, QStringLiteral("VB_Name"), QuoteAttributeText(Name));
    // Read before setName, because renamed needs the old name to find the index entry.
    const QString formerName = this->Name();
    text_->setName(Name);
    if (const auto components = collection_.lock())
        components->renamed(*this, formerName);
    text_->changed = true;
    text_->dirty = true;
    renamed_ = true;
    NotifyChanged();
}

// Does nothing once the collection or its project is gone.
void VBComponent::NotifyChanged() const {
    if (const auto components = collection_.lock())
        if (const auto project = components->Parent())
            project->NotifyChanged();
}

QString VBComponent::Description() const {
    const auto attribute = FindModuleAttribute(text_->moduleAttributes, QStringLiteral("VB_Description"));
    return attribute ? attribute->value : QString();
}

void VBComponent::setDescription(const QString& Description) {
    // An empty description removes the attribute; the text is marked changed only when
    // SetModuleAttribute returns true.
    if (SetModuleAttribute(text_->moduleAttributes, QStringLiteral("VB_Description"),
                           Description.isEmpty() ? std::nullopt
                                                 : std::optional(QuoteAttributeText(Description)))) {
        text_->changed = true;
        text_->dirty = true;
        NotifyChanged();
    }
}

int32_t VBComponent::HelpContextID() const {
    const auto attribute = FindModuleAttribute(text_->moduleAttributes, QStringLiteral("VB_HelpID"));
    if (!attribute)
        return 0;
    const auto number = vb::ParseNumber(attribute->value);
    // A value outside the 32-bit range or one that does not parse gives 0: "3000000000" gives 0,
    // "12" gives 12.
    return number && *number >= -2147483648.0 && *number <= 2147483647.0 ? static_cast<int32_t>(*number) : 0;
}

void VBComponent::setHelpContextID(int32_t HelpContextID) {
    // Zero removes the attribute, so reading it back still gives 0.
    if (SetModuleAttribute(text_->moduleAttributes, QStringLiteral("VB_HelpID"),
                           HelpContextID == 0 ? std::nullopt
                                              : std::optional(QString::number(HelpContextID)))) {
        text_->changed = true;
        text_->dirty = true;
        NotifyChanged();
    }
}

ModuleWriteResult VBComponent::FileBytes() const {
    // A component not changed and not new gives back the bytes kept as they were, when there are
    // any.
    if (!text_->changed && !isNew() && !text_->unwritableBytes.isNull()) {
        ModuleWriteResult result;
        result.bytes = text_->unwritableBytes;
        return result;
    }
    // Only an opened code module has member attributes to put back into the text before it is
    // written.
    if (code_)
        code_->placeMemberAttributes();
    return WriteModuleText(*text_);
}

std::shared_ptr<CodeModule> VBComponent::CodeModule() {
    if (!code_)
        code_ = std::make_shared<VBIDE::CodeModule>(text_, weak_from_this());
    return code_;
}

// Indexes count from 1: Index 1 is items_[0].
std::shared_ptr<VBComponent> VBComponents::Item(int32_t Index) const {
    if (Index < 1 || Index > Count())
        Raise(ErrSubscriptOutOfRange,
              QStringLiteral("Subscript out of range: there is no component %1 (the project has %2)")
                  .arg(Index)
                  .arg(Count()));
    return items_[Index - 1];
}

std::shared_ptr<VBComponent> VBComponents::find(const QString& name) const {
    // Each lookup first indexes the components added since the last one, so Add's push_back needs
    // no index update; each name keeps its positions in order, and front() is the earliest.
    for (; indexed_ < items_.size(); ++indexed_)
        byName_[items_[indexed_]->Name()].push_back(indexed_);
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : items_[found->second.front()];
}

void VBComponents::renamed(const VBComponent& component, const QString& formerName) {
    const auto former = byName_.find(formerName);
    // An entry missing here is indexed under the new name when a later lookup reaches it.
    if (former == byName_.end())
        return; // not looked up by name yet
    std::vector<size_t>& positions = former->second;
    const auto at = std::find_if(positions.begin(), positions.end(),
                                 [&](size_t position) { return items_[position].get() == &component; });
    if (at == positions.end())
        return;
    const size_t position = *at;
    positions.erase(at);
    if (positions.empty())
        byName_.erase(former);
    std::vector<size_t>& named = byName_[component.Name()];
    // Inserted in sorted place so front() still gives the earliest component of that name.
    named.insert(std::lower_bound(named.begin(), named.end(), position), position);
}

std::shared_ptr<VBComponent> VBComponents::Item(const QString& Name) const {
    auto component = find(Name);
    if (!component)
        Raise(ErrSubscriptOutOfRange,
              QStringLiteral("Subscript out of range: the project has no component named %1").arg(Name));
    return component;
}

std::shared_ptr<VBComponent> VBComponents::Add(ComponentType ComponentType) {
    if (ComponentType != ComponentType::StdModule && ComponentType != ComponentType::ClassModule)
        Raise(ErrInvalidCall, QStringLiteral("only standard modules (1) and class modules (2) can be added"));
    const bool isClass = ComponentType == ComponentType::ClassModule;
    const QString stem = isClass ? QStringLiteral("Class") : QStringLiteral("Module");
    QString name;
    // The first free number is taken: with Module1 and Module3 present, the new module is Module2.
    for (int n = 1;; ++n) {
        name = stem + QString::number(n);
        if (!find(name))
            break;
    }
    // Without a live project the module is neither exposed nor version5 and keeps the text's own
    // codec.
    const auto project = parent_.lock();
    const bool exposed = project && project->exposesClasses();
    const bool version5 = project && project->version5();
    auto text = std::make_shared<ModuleText>(
        NewModuleText(isClass ? ModuleFileKind::Class : ModuleFileKind::Standard, name, exposed, version5));
    if (project)
        text->codec = project->codec_;
    auto component = std::make_shared<VBComponent>(ComponentType, std::move(text), weak_from_this());
    component->projectKey_ = isClass ? QStringLiteral("Class") : QStringLiteral("Module");
    items_.push_back(component);
    // Adding a module opens its code window, as in the environment.
    component->CodeModule()->CodePane()->Window()->setVisible(true);
    if (project)
        project->NotifyChanged();
    return component;
}

} // namespace VBIDE
