#pragma once
// TList: an ordered list of untyped pointers that may hold nil entries (a queue reuses its freed slots, a
// walk tolerates entries cleared under it); TListOf<T> is the same list of T pointers. Neither owns
// anything. Indexes out of range raise EListError "List index out of bounds (n)".
//
//   TListOf<TTBCustomItem> queue;
//   int slot = queue.IndexOf(nullptr);     // the first free slot, or -1
//   queue.SetCount(queue.Count() - 1);     // drop the last slot
//
// Code that keeps a list only while it holds something keeps a TList* that is nil when empty (the
// framework's AddToList/RemoveFromList); this class itself is just the list.

#include <algorithm>
#include <string>
#include <vector>

#include "rtl/Object.h"
#include "rtl/SysUtils.h"

template <class T>
class TListOf : public TObject {
public:
    using Self = TListOf;
    using inherited = TObject;
    static const TMetaClass& StaticClass() {
        static const TMetaClass info = [] {
            TMetaClass m;
            m.Name = "TList";
            m.Parent = &TObject::StaticClass();
            return m;
        }();
        return info;
    }
    const TMetaClass* ClassType() const override { return &StaticClass(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    // Grows with nil entries or cuts off the last ones.
    void SetCount(int count) {
        if (count < 0) RaiseIndex(count);
        FItems.resize(static_cast<size_t>(count), nullptr);
    }
    bool Empty() const { return FItems.empty(); }

    T* Items(int index) const {
        CheckIndex(index);
        return FItems[static_cast<size_t>(index)];
    }
    T* operator[](int index) const { return Items(index); }
    void Put(int index, T* item) {
        CheckIndex(index);
        FItems[static_cast<size_t>(index)] = item;
    }
    T* First() const { return Items(0); }
    T* Last() const { return Items(Count() - 1); }

    int Add(T* item) {
        FItems.push_back(item);
        return Count() - 1;
    }
    // index may be Count() (append).
    void Insert(int index, T* item) {
        if (index < 0 || index > Count()) RaiseIndex(index);
        FItems.insert(FItems.begin() + index, item);
    }
    void Delete(int index) {
        CheckIndex(index);
        FItems.erase(FItems.begin() + index);
    }
    // Removes the first entry equal to `item`; answers its former index, -1 when absent.
    int Remove(const T* item) {
        const int index = IndexOf(item);
        if (index >= 0) Delete(index);
        return index;
    }
    // The first entry equal to `item` (nil finds the first nil entry), -1 when absent.
    int IndexOf(const T* item) const {
        const auto it = std::find(FItems.begin(), FItems.end(), item);
        return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
    }
    bool Contains(const T* item) const { return IndexOf(item) >= 0; }
    void Move(int from, int to) {
        if (from == to) return;
        CheckIndex(from);
        CheckIndex(to);
        T* item = FItems[static_cast<size_t>(from)];
        FItems.erase(FItems.begin() + from);
        FItems.insert(FItems.begin() + to, item);
    }
    void Exchange(int a, int b) {
        CheckIndex(a);
        CheckIndex(b);
        std::swap(FItems[static_cast<size_t>(a)], FItems[static_cast<size_t>(b)]);
    }
    // Removes every nil entry.
    void Pack() { std::erase(FItems, nullptr); }
    void Clear() { FItems.clear(); }

    typename std::vector<T*>::const_iterator begin() const { return FItems.begin(); }
    typename std::vector<T*>::const_iterator end() const { return FItems.end(); }

private:
    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) RaiseIndex(index);
    }
    [[noreturn]] static void RaiseIndex(int index) {
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    }

    std::vector<T*> FItems;
};

using TList = TListOf<void>;
