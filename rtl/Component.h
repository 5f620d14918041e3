#pragma once
// TPersistent and TComponent: ownership, names, notifications, the loading state.
//
// - An owner frees what it owns (in BeforeDestruction, while it is still whole); an owned component freed
//   first leaves its owner. The owned list keeps creation order: for a form it is the form-file order.
// - Notification(component, opInsert/opRemove) reaches the owner and, from there, everything it owns, so that
//   references between siblings (a form's Menu, a control's Images) can be dropped when one goes.
// - FreeNotification(other) links two components both ways: whichever is freed first tells the other
//   through Notification(opRemove).
// - csLoading is set while a form file is read into the component; Loaded() ends it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Object.h"
#include "rtl/Types.h"

struct TDfmValue;
class TReader;
class TFiler;

class TPersistent : public TObject {
    MQ_CLASS(TPersistent, TObject)
public:
    // Copies the state of `source`; the base raises EConvertError ("Cannot assign a X to a Y").
    virtual void Assign(const TPersistent* source);
    // A class-type property assigned as a whole in a form file ("Panels = <...>"); the base refuses.
    virtual void ReadValue(const TDfmValue& value, TReader& reader);
    // Values the form text keeps besides the published properties (a flag saved at run time, image data);
    // a class leaves data out by not defining it while writing. See TFiler (rtl/Filer.h). The base defines
    // nothing.
    virtual void DefineProperties(TFiler& filer);

protected:
    virtual void AssignTo(TPersistent* dest) const;
};

enum TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning, csUpdating };
using TComponentState = TSet<TComponentStateFlag>;
enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
    MQ_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const;
    // 0-based position in the owner's list, -1 without owner.
    int ComponentIndex() const;
    // By name, without regard to case; nullptr when none.
    TComponent* FindComponent(std::string_view name) const;

    const std::string& Name() const { return FName; }
    // Must be an identifier (or empty) and unique among the owner's components: EComponentError otherwise.
    virtual void SetName(const std::string& name);
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t tag) { FTag = tag; }
    TComponentState ComponentState() const { return FComponentState; }

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    void DestroyComponents();
    // Marks this component and everything it owns as being destroyed.
    void Destroying();

    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    // The component that contains this one in a form file (a control's Parent, a menu item's parent item).
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* parent);
    virtual bool HasParent() const { return false; }

    // The components the writer nests inside this one, in the order it writes them; `root` is the
    // component being written (only what it owns is written). The base lists root's components whose
    // parent component is this one, in creation order (for the root also those without a parent). A class
    // that keeps its own order (a toolbar's items, in tree order) lists its children itself.
    using TGetChildProc = std::function<void(TComponent* child)>;
    virtual void GetChildren(const TGetChildProc& proc, const TComponent* root) const;
    // Moves `child` to place `order` among the children GetChildren lists. The base keeps no order.
    virtual void SetChildOrder(TComponent* child, int order);

    // Called once the form file is read; clears csLoading.
    virtual void Loaded();
    virtual void Notification(TComponent* component, TOperation operation);

    // Reader access to the loading flags.
    void SetLoadingState(bool loading);
    // Puts the component (and, when asked, the components it owns) into or out of the design state, as a
    // form designer would; tests use it to reach the design-time branches.
    void SetDesigning(bool value, bool setChildren = true);

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void ValidateRename(const std::string& newName) const;

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::string FName;
    std::intptr_t FTag = 0;
    TComponentState FComponentState;
};

bool IsValidIdent(std::string_view name);
