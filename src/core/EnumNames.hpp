#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/GameEnum.hpp"

namespace voxtrench {

// The members' names as written in the enumerations: for the log, the dump and the scripts.
template <class E>
std::span<const std::string_view> EnumNames();

template <class E>
std::string_view EnumName(E value) {
    const auto names = EnumNames<E>();
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names[index] : std::string_view();
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto names = EnumNames<E>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace voxtrench
