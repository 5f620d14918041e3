#pragma once
// String lists. TStrings is the interface (controls expose theirs, e.g. TComboBox::Items); TStringList
// keeps its strings itself and tells OnChange after each change (outside BeginUpdate/EndUpdate).

#include <string>
#include <string_view>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Event.h"

class TStrings : public TPersistent {
    MQ_CLASS(TStrings, TPersistent)
public:
    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string& s) = 0;
    virtual void Insert(int index, const std::string& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    std::string operator[](int index) const { return Get(index); }
    int Add(const std::string& s);
    void AddStrings(const std::vector<std::string>& strings);
    // Without regard to case (ASCII), -1 when absent; a list with its own rule (file names) overrides it.
    virtual int IndexOf(std::string_view s) const;
    // Moves the string at `from` to `to` (both in range), as one change.
    virtual void Move(int from, int to);
    // All lines, each ended by CR LF; SetText splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(std::string_view text);
    std::vector<std::string> ToVector() const;
    void SetStrings(const std::vector<std::string>& strings);  // the form file's "Strings = (...)"

    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }

    void Assign(const TPersistent* source) override;

protected:
    // Called with the update count falling to 0 (and when it becomes non-zero).
    virtual void SetUpdateState(bool updating) { (void)updating; }
    void CheckIndex(int index, int count) const;

private:
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
    MQ_CLASS(TStringList, TStrings)
public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(FList.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string& s) override;
    void Insert(int index, const std::string& s) override;
    void Delete(int index) override;
    void Clear() override;

    // Kept in order (case-insensitive) while set; Add then inserts at the sorted place.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    void Sort();

    TNotifyEvent OnChange;

protected:
    void SetUpdateState(bool updating) override;
    void Changed();

private:
    int SortedPosition(const std::string& s) const;

    std::vector<std::string> FList;
    bool FSorted = false;
};
