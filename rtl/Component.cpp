/*
 * Implements the persistence base and component ownership. Assign hands the copy to the source's
 * AssignTo, and a component joins its owner's list only in AfterConstruction. Teardown runs in
 * BeforeDestruction: Destroying marks the whole owned tree, each free-notification partner is
 * unlinked on both sides and told through Notification(opRemove), owned components are freed last
 * first, and the component leaves its owner. The destructor repeats the unlinking only when
 * csDestroying was never set. Insert and Remove keep FComponents and the child's FOwner in step.
 */
#include "rtl/Component.h"

#include <algorithm>

#include "rtl/ClassDef.h"
#include "rtl/FormReader.h"
#include "rtl/SysUtils.h"

const TMetaClass& TPersistent::StaticClass() {
    static const TMetaClass info = TClassDef<TPersistent>("TPersistent");
    return info;
}

const TMetaClass& TComponent::StaticClass() {
    // Name goes through SetName, so a name read from a form file gets the same identifier and
    // uniqueness checks as one set in code.
    static const TMetaClass info = TClassDef<TComponent>("TComponent")
        .Prop("Name", &TComponent::Name, &TComponent::SetName)
        .Prop("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
    return info;
}

// The source decides whether it can copy into this class, so copying works by overriding AssignTo
// on the source or Assign on the target; a null source raises EConvertError.
void TPersistent::Assign(const TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    throw EConvertError("Cannot assign a nil to a " + ClassName());
}

// dest is dereferenced for the message, so it must not be null; Assign always passes this.
void TPersistent::AssignTo(TPersistent* dest) const {
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + dest->ClassName());
}

void TPersistent::ReadValue(const TDfmValue& value, TReader& reader) {
    reader.Fail(value.Line, ClassName() + " cannot be assigned a value");
}

void TPersistent::DefineProperties(TFiler&) {}

// ASCII letters, digits and underscore only, not starting with a digit: "_a1" passes, "1a" and
// "a-b" fail, and so does any name with a non-ASCII letter.
bool IsValidIdent(std::string_view name) {
    if (name.empty()) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!alpha(name[0])) return false;
    return std::all_of(name.begin() + 1, name.end(), [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) : FOwner(owner) {}

void TComponent::AfterConstruction() {
    TPersistent::AfterConstruction();
    // Inserted only now, so that the owner's Notification sees the whole component.
    if (FOwner) {
        // FOwner is cleared first so InsertComponent does not treat the owner as a previous one
        // and send it a spurious opRemove before the insert.
        TComponent* owner = FOwner;
        FOwner = nullptr;
        // If the name clashes, InsertComponent throws and the component is left without an owner.
        owner->InsertComponent(this);
    }
}

TComponent::~TComponent() {
    // Normally BeforeDestruction has done all this; a component deleted without Free() still unlinks.
    if (!FComponentState.Contains(csDestroying)) {
        Destroying();
        // Partners only lose their link here; unlike BeforeDestruction, none receives a
        // Notification, and Remove skips the owner's notification too.
        for (TComponent* other : FFreeNotifies) std::erase(other->FFreeNotifies, this);
        FFreeNotifies.clear();
        DestroyComponents();
        if (FOwner) FOwner->Remove(this);
    }
}

void TComponent::BeforeDestruction() {
    Destroying();
    // Tell the components that asked to be told; each drops its side of the link.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    // Owned components go while this object is still whole, so their handlers may still use it.
    DestroyComponents();
    // RemoveComponent notifies the owner, and through it the siblings, before unlinking.
    if (FOwner) FOwner->RemoveComponent(this);
    TPersistent::BeforeDestruction();
}

TComponent* TComponent::Components(int index) const {
    // Valid indexes are 0 to ComponentCount()-1; with 3 components, index 3 raises EListError.
    if (index < 0 || index >= ComponentCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return FComponents[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// An empty name never matches, so unnamed components can neither be found nor clash; the match
// ignores case, so "BUTTON1" finds Button1.
TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::ValidateRename(const std::string& newName) const {
    // An empty name skips both checks; renaming "edit1" to "Edit1" passes because the comparison
    // with FName keeps the component from clashing with itself.
    if (!newName.empty() && !IsValidIdent(newName))
        throw EComponentError("''" + newName + "'' is not a valid component name");
    if (FOwner && !newName.empty() && !SameText(newName, FName) && FOwner->FindComponent(newName))
        throw EComponentError("A component named " + newName + " already exists");
}

void TComponent::SetName(const std::string& name) {
    // Exact comparison, so a change of case alone still goes through ValidateRename.
    if (name == FName) return;
    ValidateRename(name);
    FName = name;
}

void TComponent::InsertComponent(TComponent* component) {
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    // Checked after leaving the old owner: on a clash the component ends up with no owner.
    if (!component->FName.empty() && FindComponent(component->FName))
        throw EComponentError("A component named " + component->FName + " already exists");
    Insert(component);
    // Inserted before the notification so handlers already see the component in the list.
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::Insert(TComponent* component) {
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::Remove(TComponent* component) {
    // A component not in the list leaves it unchanged, but its FOwner is cleared anyway.
    std::erase(FComponents, component);
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    // Freed last first; each removes itself from the list.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        c->Free();
        // A component that refused to leave would loop forever: take it out by force.
        if (!FComponents.empty() && FComponents.back() == c) Remove(c);
    }
}

void TComponent::Destroying() {
    // Makes the call idempotent: children call it again from their own BeforeDestruction and
    // return at once.
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::FreeNotification(TComponent* other) {
    // Null and self are ignored, and the find checks keep at most one entry per side however often
    // this is called.
    if (!other || other == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) == FFreeNotifies.end()) FFreeNotifies.push_back(other);
    if (std::find(other->FFreeNotifies.begin(), other->FFreeNotifies.end(), this) == other->FFreeNotifies.end())
        other->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    if (!other) return;
    std::erase(FFreeNotifies, other);
    std::erase(other->FFreeNotifies, this);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::GetChildren(const TGetChildProc& proc, const TComponent* root) const {
    if (!root) return;
    // A copy: a caller may create or free components on the way.
    const std::vector<TComponent*> owned = root->FComponents;
    for (TComponent* c : owned) {
        if (c == this) continue;
        const TComponent* parent = c->GetParentComponent();
        // For a form with a panel whose parent is the form and a timer without a parent,
        // Form.GetChildren lists both; a button whose parent is the panel is listed only by the
        // panel.
        if (parent == this || (this == root && (!parent || !c->HasParent()))) proc(c);
    }
}

void TComponent::SetChildOrder(TComponent*, int) {}

// SetLoadingState(false) has already cleared csReading, so only csLoading remains between the end
// of reading and this call.
void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Notification(TComponent* component, TOperation operation) {
    // On opRemove the link is dropped at once, so the freed component is not told back later.
    if (operation == opRemove && component) RemoveFreeNotification(component);
    // Everything this component owns hears about it too; copy first, handlers may free components.
    const std::vector<TComponent*> owned = FComponents;
    for (TComponent* c : owned)
        if (c != component && std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end())
            c->Notification(component, operation);
}

void TComponent::SetDesigning(bool value, bool setChildren) {
    if (value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (setChildren)
        for (TComponent* child : FComponents) child->SetDesigning(value, true);
}

void TComponent::SetLoadingState(bool loading) {
    // Loading sets both flags, but ending it clears only csReading; csLoading lasts until Loaded.
    if (loading) {
        FComponentState.Include(csLoading);
        FComponentState.Include(csReading);
    } else {
        FComponentState.Exclude(csReading);
    }
}
