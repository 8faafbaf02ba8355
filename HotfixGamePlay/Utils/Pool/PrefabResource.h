// The object-template path a component class declares for itself, as a per-class trait:
//
//   class Arrow : public Component { public: static constexpr const char* PrefabPath = "Prefabs/Projectile/Arrow"; };
//   class Place : public Component { public: static constexpr const char* PrefabPathWithArgs = "Places/{0}"; };
//
// PrefabPath is a packaged-resource path; PrefabPathWithArgs is a composite format with one
// argument ("Maps/{0:00}/Map" with 3 gives "Maps/03/Map"), checked for its shape at compile time.
#pragma once

#include "Platform/Core/Object.h"

#include <concepts>
#include <string>
#include <string_view>

namespace HotfixGamePlay::Utils {

// Whether `format` is a well-formed composite format whose placeholders all name argument 0:
// "{{" and "}}" escapes, "{0}", "{0,alignment}", "{0:format}", "{0,alignment:format}".
constexpr bool IsOneArgumentFormat(std::string_view format)
{
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') {
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;
            continue;
        }
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            return false;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        size_t j = 0;
        while (j < item.size() && item[j] == ' ') {
            ++j;
        }
        if (j >= item.size() || item[j] != '0') {
            return false;
        }
        ++j;
        while (j < item.size() && item[j] == ' ') {
            ++j;
        }
        if (j < item.size() && item[j] == ',') {
            ++j;
            while (j < item.size() && item[j] == ' ') {
                ++j;
            }
            if (j < item.size() && item[j] == '-') {
                ++j;
            }
            size_t digits = 0;
            while (j < item.size() && item[j] >= '0' && item[j] <= '9') {
                ++j;
                ++digits;
            }
            if (digits == 0) {
                return false;
            }
            while (j < item.size() && item[j] == ' ') {
                ++j;
            }
        }
        if (j < item.size() && item[j] != ':') {
            return false;
        }
        if (item.find('{') != std::string_view::npos) {
            return false;
        }
        i = close;
    }
    return true;
}

// Composite formatting with one argument: integers take "D<n>" and digit patterns ("00", "#0"),
// floating-point values "F<n>" and digit patterns (rounded half away from zero), other values their
// text (the format ignored). Throws std::invalid_argument naming the format when it is malformed or
// its format text does not suit the argument.
std::string FormatOneArgument(std::string_view format, const Platform::Core::Object& arg);

template <typename T>
concept HasPrefabResource = requires
{
    {
        T::PrefabPath
        } -> std::convertible_to<std::string_view>;
};

template <typename T>
concept HasPrefabResourceWithArgs = requires
{
    {
        T::PrefabPathWithArgs
        } -> std::convertible_to<std::string_view>;
};

// The plain path mark of T.
template <HasPrefabResource T> struct PrefabResource
{
    static std::string Path() { return std::string(std::string_view(T::PrefabPath)); }
};

// The path mark of T with one argument.
template <HasPrefabResourceWithArgs T> struct PrefabResourceWithArgs
{
    static_assert(IsOneArgumentFormat(T::PrefabPathWithArgs),
                  "PrefabPathWithArgs must be a composite format whose placeholders all name argument 0");

    static std::string Path(const Platform::Core::Object& arg) { return FormatOneArgument(T::PrefabPathWithArgs, arg); }
};

} // namespace HotfixGamePlay::Utils
