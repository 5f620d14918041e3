// A combo box whose item index is not itself the stored byte: the items as shown and, for each, the code
// the settings or capcode table store. Showing maps a stored code back to an item; a code no item stands
// for (a foreign table file, a never-programmed device) maps to none.
#pragma once

#include <optional>
#include <span>

namespace mq {

class CodedChoice {
public:
    constexpr CodedChoice(std::span<const char* const> items, std::span<const int> codes)
        : items_(items), codes_(codes) {}

    std::span<const char* const> Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }

    // The code stored for item `index`; none when there is no such item (nothing selected).
    std::optional<int> CodeOf(int index) const;
    // The item that shows a stored code; none when no item stands for it.
    std::optional<int> IndexOf(int code) const;

private:
    std::span<const char* const> items_;
    std::span<const int> codes_;
};

}  // namespace mq
