// Reading settings-file fields: a missing key keeps the default; a value of the wrong kind is an
// error naming the file and the key.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Main::Runtime::SettingsJson {

[[noreturn]] inline void wrongKind(const std::string& file, const char* key, const char* wanted)
{
    throw std::runtime_error(file + ": setting '" + key + "' must be " + wanted);
}

inline void Read(const nlohmann::json& j, const char* key, bool& out, const std::string& file)
{
    if (auto it = j.find(key); it != j.end()) {
        if (!it->is_boolean()) {
            wrongKind(file, key, "true or false");
        }
        out = it->get<bool>();
    }
}

inline void Read(const nlohmann::json& j, const char* key, std::string& out, const std::string& file)
{
    if (auto it = j.find(key); it != j.end()) {
        if (!it->is_string()) {
            wrongKind(file, key, "a text");
        }
        out = it->get<std::string>();
    }
}

inline void Read(const nlohmann::json& j, const char* key, int32_t& out, const std::string& file)
{
    if (auto it = j.find(key); it != j.end()) {
        if (!it->is_number_integer()) {
            wrongKind(file, key, "an integer");
        }
        out = it->get<int32_t>();
    }
}

template <typename E>
    requires std::is_enum_v<E>
void Read(const nlohmann::json& j, const char* key, E& out, const std::string& file, int lo, int hi)
{
    if (auto it = j.find(key); it != j.end()) {
        if (!it->is_number_integer() || it->get<int>() < lo || it->get<int>() > hi) {
            throw std::runtime_error(file + ": setting '" + key + "' must be an integer from " + std::to_string(lo) +
                                     " to " + std::to_string(hi));
        }
        out = static_cast<E>(it->get<int>());
    }
}

inline void Read(const nlohmann::json& j, const char* key, std::vector<std::string>& out, const std::string& file)
{
    if (auto it = j.find(key); it != j.end()) {
        if (!it->is_array()) {
            wrongKind(file, key, "a list of texts");
        }
        out.clear();
        for (const auto& e : *it) {
            if (!e.is_string()) {
                wrongKind(file, key, "a list of texts");
            }
            out.push_back(e.get<std::string>());
        }
    }
}

// The array under `key` (empty when missing); anything else than an array of objects fails.
inline std::vector<nlohmann::json> Objects(const nlohmann::json& j, const char* key, const std::string& file)
{
    std::vector<nlohmann::json> out;
    if (auto it = j.find(key); it != j.end()) {
        if (!it->is_array()) {
            wrongKind(file, key, "a list");
        }
        for (const auto& e : *it) {
            if (!e.is_object()) {
                wrongKind(file, key, "a list of objects");
            }
            out.push_back(e);
        }
    }
    return out;
}

} // namespace Main::Runtime::SettingsJson
