/*
 * Converts between item positions and stored codes by position in the codes span; IndexOf returns
 * the first item whose code matches.
 */
#include "config/model/CodedChoice.h"

namespace mq {

std::optional<int> CodedChoice::CodeOf(int index) const {
    if (index < 0 || index >= static_cast<int>(codes_.size())) return std::nullopt;
    return codes_[static_cast<std::size_t>(index)];
}

std::optional<int> CodedChoice::IndexOf(int code) const {
    for (std::size_t i = 0; i < codes_.size(); ++i) {
        if (codes_[i] == code) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace mq
