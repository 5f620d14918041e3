#pragma once
// Class references: a value that names a class of one hierarchy and can make an instance of it with the
// hierarchy's own constructor arguments. Virtual factories answer them (a view asks its item which viewer
// class to make), and a registry keeps them per name.
//
//   using TViewerClass = TClassRef<TItemViewer, TView*, TItem*, int>;
//   TViewerClass TItem::GetItemViewerClass() const { return TViewerClass::Of<TItemViewer>(); }
//   TViewerClass TThemedItem::GetItemViewerClass() const { return TViewerClass::Of<TThemedItemViewer>(); }
//   ...
//   TItemViewer* viewer = item->GetItemViewerClass().Create(view, item, 0);
//   if (item->GetItemViewerClass() == TViewerClass::Of<TThemedItemViewer>()) ...
//
// Two references are equal when they name the same metaclass (the same class), whatever made them. A
// reference to a derived hierarchy converts to one of its base with the same constructor arguments. The
// empty reference (nil) names no class; Create on it raises EInvalidOperation.

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "rtl/Object.h"

[[noreturn]] void RaiseNilClassReference(const char* hierarchy);

template <class Base, class... Args>
class TClassRef {
    static_assert(std::is_base_of_v<TObject, Base>);
    template <class, class...>
    friend class TClassRef;
    using TFactory = TObject* (*)(Args...);

public:
    constexpr TClassRef() = default;
    constexpr TClassRef(std::nullptr_t) {}

    // The reference to class T, which must derive from Base and be constructible from Args.
    template <class T>
    static TClassRef Of() {
        static_assert(std::is_base_of_v<Base, T>, "the class is not of this hierarchy");
        static_assert(std::is_constructible_v<T, Args...>, "the class cannot be made from the hierarchy's arguments");
        // Without its own metaclass a class would be named (and compared) as its base.
        static_assert(std::is_same_v<typename T::Self, T>, "the class needs MQ_CLASS to have a class reference");
        return TClassRef(&T::StaticClass(), &Make<T>);
    }

    // A reference to a derived hierarchy (same constructor arguments) names a class of this one too.
    template <class Derived, std::enable_if_t<std::is_base_of_v<Base, Derived> && !std::is_same_v<Base, Derived>, int> = 0>
    constexpr TClassRef(const TClassRef<Derived, Args...>& other) : FClass(other.FClass), FFactory(other.FFactory) {}

    // Makes an instance through the two-phase construction of New<T>().
    Base* Create(Args... args) const {
        if (!FFactory) RaiseNilClassReference(Base::StaticClass().Name.c_str());
        return static_cast<Base*>(FFactory(std::forward<Args>(args)...));
    }

    const TMetaClass* MetaClass() const { return FClass; }
    bool Assigned() const { return FClass != nullptr; }
    explicit operator bool() const { return Assigned(); }
    std::string ClassName() const { return FClass ? FClass->Name : std::string(); }
    bool InheritsFrom(const TMetaClass& cls) const { return FClass && FClass->InheritsFrom(&cls); }

    friend bool operator==(const TClassRef& a, const TClassRef& b) { return a.FClass == b.FClass; }

private:
    constexpr TClassRef(const TMetaClass* cls, TFactory factory) : FClass(cls), FFactory(factory) {}

    template <class T>
    static TObject* Make(Args... args) {
        return New<T>(std::forward<Args>(args)...);
    }

    const TMetaClass* FClass = nullptr;
    TFactory FFactory = nullptr;
};

// Component classes with the component constructor (owner).
using TComponentClass = TClassRef<TComponent, TComponent*>;
