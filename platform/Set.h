#pragma once

#include <cstdint>
#include <initializer_list>

// A set of the members of a small enumeration, member number i as bit i.
template <class TMember, class TBits = std::uint8_t>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<TMember> members)
    {
        for (TMember m : members)
            Include(m);
    }
    constexpr bool Contains(TMember m) const { return (Value & Bit(m)) != 0; }
    constexpr void Include(TMember m) { Value = static_cast<TBits>(Value | Bit(m)); }
    constexpr TBits Bits() const { return Value; }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr TBits Bit(TMember m) { return static_cast<TBits>(TBits{1} << static_cast<unsigned>(m)); }
    TBits Value = 0;
};
