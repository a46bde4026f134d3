#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Enumerations that are stored or shown by their value names. Specialise EnumNames for an
// enumeration with a constexpr array of (value, name) pairs in declaration order:
//
//   template <> struct EnumNames<PhotoViewMode> {
//       static constexpr std::array entries{std::pair{PhotoViewMode::list, "list"}, ...};
//   };
template <typename Enum>
struct EnumNames;

template <typename Enum>
QString enumName(Enum value)
{
    for (const auto& [candidate, name] : EnumNames<Enum>::entries) {
        if (candidate == value)
            return QString::fromLatin1(name);
    }
    return {};
}

// The value whose name equals text exactly (case-sensitive); nothing for absent or unknown text.
template <typename Enum>
std::optional<Enum> enumFromName(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    for (const auto& [candidate, name] : EnumNames<Enum>::entries) {
        if (*text == QLatin1String(name))
            return candidate;
    }
    return std::nullopt;
}

// Every value, in declaration order.
template <typename Enum>
std::vector<Enum> enumValues()
{
    std::vector<Enum> values;
    for (const auto& entry : EnumNames<Enum>::entries)
        values.push_back(entry.first);
    return values;
}
