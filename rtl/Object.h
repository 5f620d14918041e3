#pragma once
// The object model every class of the program derives from.
//
// - TObject knows its metaclass: ClassType(), ClassName(), InheritsFrom(). A metaclass (TMetaClass) is one
//   record per class; comparing metaclass pointers is what "class references" mean.
// - Construction is two-phase: New<T>(args...) runs the C++ constructor and then the virtual
//   AfterConstruction, so that virtual calls made while an object comes up reach the derived class
//   (a C++ constructor cannot do that). Free() runs the virtual BeforeDestruction, then deletes.
//   Always create with New<T>() and end with Free() (or FreeAndNil / TOwned<T>).
// - Every class declares MQ_CLASS(Self, Base) in its body and defines StaticClass() in its .cpp, usually with
//   TClassDef<Self> (rtl/ClassDef.h) which also lists its published properties, event handlers and fields.
// - Component classes that form files name are registered by name (RegisterComponentClass; the system header owns the
//   name RegisterClass) from a unit start-up step.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "rtl/Messages.h"

class TObject;
class TComponent;
class TPersistent;
struct TDfmValue;
class TReader;
struct TMetaClass;

// A published property: how the form reader sets it from a form-file value, how it reads back for the
// writer, and its default (a property equal to its default is not written).
struct TPropInfo {
    std::string Name;
    std::function<void(TObject*, const TDfmValue&, TReader&)> Set;
    std::function<TPersistent*(TObject*)> Nested;      // class-type property (Font, Items, Picture, Panels)
    // Reads the value back for the writer; false when it equals the default. `root` names event handlers.
    std::function<bool(const TObject*, const TComponent* root, TDfmValue&)> Get;
    // The stored test: false leaves the property out of the written form whatever its value (a value an
    // action supplies, a size the dock decides). Empty: stored unless it equals its default.
    std::function<bool(const TObject*)> Stored;
};

// An event handler published by a form class: bound by method name when the form file is read.
struct THandlerInfo {
    std::string Name;
    const std::type_info* Signature;                   // of TEvent<Sig>: the handler must match the event
    std::function<void(TObject* root, void* eventOut)> Bind;  // writes a TEvent<Sig> bound to root
};

// A component field of a form class: filled with the component of that name after the read.
struct TFieldInfo {
    std::string Name;
    std::function<bool(TObject* root, TComponent* component)> Assign;  // false: the component has the wrong class
};

struct TMetaClass {
    std::string Name;
    const TMetaClass* Parent = nullptr;
    TComponent* (*Construct)(TComponent* owner) = nullptr;  // component classes only
    std::vector<TPropInfo> Props;
    std::vector<THandlerInfo> Handlers;
    std::vector<TFieldInfo> Fields;

    bool InheritsFrom(const TMetaClass* other) const;
    // Own and inherited entries, nearest class first; names compare without regard to case.
    const TPropInfo* FindProp(std::string_view name) const;
    const THandlerInfo* FindHandler(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;
};

#define MQ_CLASS(Self_, Base_)                                                   \
public:                                                                          \
    using inherited = Base_;                                                     \
    using Self = Self_;                                                          \
    static const ::TMetaClass& StaticClass();                                    \
    const ::TMetaClass* ClassType() const override { return &StaticClass(); }

class TObject {
public:
    using Self = TObject;
    TObject() = default;
    TObject(const TObject&) = default;  // exceptions are thrown by value
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    static const TMetaClass& StaticClass();
    virtual const TMetaClass* ClassType() const { return &StaticClass(); }
    std::string ClassName() const { return ClassType()->Name; }
    bool InheritsFrom(const TMetaClass& cls) const { return ClassType()->InheritsFrom(&cls); }
    template <class T>
    bool Is() const { return InheritsFrom(T::StaticClass()); }

    // Second phase of construction; New<T>() calls it once the C++ constructor has run.
    virtual void AfterConstruction() {}
    // First phase of destruction; Free() calls it while the object is still whole.
    virtual void BeforeDestruction() {}
    void Free();

    // Message dispatch: a class that handles messages overrides Dispatch with a switch and passes the rest to
    // its base; the chain ends in DefaultHandler.
    virtual void Dispatch(TMessage& message) { DefaultHandler(message); }
    virtual void DefaultHandler(TMessage& message) { (void)message; }
};

template <class T, class... A>
T* New(A&&... args) {
    T* object = new T(std::forward<A>(args)...);
    try {
        object->AfterConstruction();
    } catch (...) {
        object->Free();
        throw;
    }
    return object;
}

template <class T>
void FreeAndNil(T*& object) {
    T* doomed = object;
    object = nullptr;
    if (doomed) doomed->Free();
}

struct TFreeDeleter {
    void operator()(TObject* object) const { if (object) object->Free(); }
};
// Sole ownership of an object that must end through Free().
template <class T>
using TOwned = std::unique_ptr<T, TFreeDeleter>;
template <class T, class... A>
TOwned<T> MakeOwned(A&&... args) { return TOwned<T>(New<T>(std::forward<A>(args)...)); }

// The registry of classes that form files may name.
void RegisterComponentClass(const TMetaClass& cls);
const TMetaClass* GetClass(std::string_view name);   // nullptr when unknown
const TMetaClass& FindClass(std::string_view name);  // throws EClassNotFound when unknown

bool SameText(std::string_view a, std::string_view b);
