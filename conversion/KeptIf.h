#pragma once

#include <type_traits>

namespace exprtree {

// Stands in for a member of type Type that a part of the parser switched
// off does not keep: any initial value is dropped, so that the member is
// declared and set as if it were there. One type for each kept type, so
// that several such members, each [[no_unique_address]], take no room at
// all.
template <typename Type> struct Dropped {
    template <typename Value> constexpr Dropped(const Value&) {}
};

template <bool Kept, typename Type> using KeptIf = std::conditional_t<Kept, Type, Dropped<Type>>;

} // namespace exprtree
