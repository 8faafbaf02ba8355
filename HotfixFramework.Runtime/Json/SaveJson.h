// The save's JSON conventions, one piece for every saved record:
// - a record describes its stored members once, in declaration order (SaveFields), through a
//   static DescribeSave plus SaveTypeName in the class, or a SaveRecord<T> specialisation for
//   classes that cannot carry them (table records);
// - a member that is null, false or a number equal to 0 is left out; texts, enumerations (by
//   name), dates (ISO 8601), records and lists held by value are always written;
// - a value whose concrete type differs from its place's declared type is wrapped as
//   {"<>RealType": name, "<>Object": value}; reading maps the name only through the closed
//   registry of known save types (SaveTypeRegistry), so a save cannot name a type to build;
// - OnBeforeSave() runs before a record is written, OnAfterLoad() after it is read;
// - reading starts from a default-constructed record: absent members keep their defaults, keys
//   that name no member are skipped.
#pragma once

#include "HotfixFramework.Runtime/Json/SaveJsonCore.h"
#include "Platform/Core/JsonText.h"
#include "Platform/Core/Utf8.h"

#include <any>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace HotfixFramework::Runtime::Json {

template <typename T> class SaveFields;

// Specialise for records described from outside: static constexpr const char* TypeName and
// static void Describe(SaveFields<T>&).
template <typename T> struct SaveRecord;

// Specialise for every stored enumeration: static constexpr const char* TypeName and
// static constexpr std::array<std::pair<E, const char*>, N> Names.
template <typename E> struct SaveEnum;

template <typename T>
concept ExternalSaveRecord = requires(SaveFields<T>& f)
{
    SaveRecord<T>::Describe(f);
    {
        SaveRecord<T>::TypeName
        } -> std::convertible_to<std::string_view>;
};
template <typename T>
concept MemberSaveRecord = requires(SaveFields<T>& f)
{
    T::DescribeSave(f);
    {
        T::SaveTypeName
        } -> std::convertible_to<std::string_view>;
};
template <typename T>
concept SaveRecordType = std::is_class_v<T> &&(ExternalSaveRecord<T> || MemberSaveRecord<T>);

namespace detail {

template <typename T> struct IsVector : std::false_type
{
};
template <typename X, typename A> struct IsVector<std::vector<X, A>> : std::true_type
{
    using Element = X;
};
template <typename T> struct IsMap : std::false_type
{
};
template <typename K, typename V, typename C, typename A> struct IsMap<std::map<K, V, C, A>> : std::true_type
{
    using Key = K;
    using Mapped = V;
};
template <typename T> struct IsOptional : std::false_type
{
};
template <typename X> struct IsOptional<std::optional<X>> : std::true_type
{
    using Value = X;
};
template <typename T> struct IsShared : std::false_type
{
};
template <typename X> struct IsShared<std::shared_ptr<X>> : std::true_type
{
    using Value = X;
};

template <typename T> std::string typeName();
// Adds a member to an object being written: a record's members are distinct, so the object's
// search for an existing key (linear in an ordered object) is skipped.
inline void appendMember(JsonValue& object, const std::string& name, JsonValue value)
{
    object.get_ref<JsonValue::object_t&>().emplace_back(name, std::move(value));
}
template <typename T> bool omitted(const T& value);
template <typename T> JsonValue write(T& value);

// The save text written straight from the records, the same text as building the JSON values
// and printing them with tab indentation, without the values in between (a save of a full game
// is mostly allocations of values otherwise).
class TextOut
{
public:
    explicit TextOut(std::string& text) : m_Text(text) {}

    std::string& Text() { return m_Text; }
    // The nesting level of the container being written.
    int Depth = 0;

    // Before a member or an element of the container at Depth.
    void BeginItem(bool& any)
    {
        if (any) {
            m_Text.push_back(',');
        }
        any = true;
        newline(Depth + 1);
    }
    // After the last one ("{" or "[" is already written; `close` is "}" or "]").
    void EndContainer(bool any, char close)
    {
        if (any) {
            newline(Depth);
        }
        m_Text.push_back(close);
    }
    void Key(const std::string& name)
    {
        String(name);
        m_Text += ": ";
    }
    void String(const std::string& text)
    {
        // Plain ASCII (every key) needs nothing; past it, nothing to escape and well-formed UTF-8
        // (the Chinese names) is written by the JSON library as it stands.
        const auto* data = reinterpret_cast<const unsigned char*>(text.data());
        const size_t size = text.size();
        size_t i = 0;
        while (i < size && data[i] >= 0x20 && data[i] < 0x80 && data[i] != '"' && data[i] != '\\') {
            ++i;
        }
        if (i < size) {
            bool escapes = false;
            for (size_t j = i; j < size && !escapes; ++j) {
                escapes = data[j] < 0x20 || data[j] == '"' || data[j] == '\\';
            }
            if (escapes || Platform::Core::Utf8::WellFormedPrefix(data + i, size - i) != size - i) {
                // Escapes, and the refusal of a malformed text, as the JSON library writes them.
                Value(JsonValue(text));
                return;
            }
        }
        m_Text.push_back('"');
        m_Text += text;
        m_Text.push_back('"');
    }
    // A value made as JSON (a loosely typed member, a wrapped record), at this depth.
    void Value(const JsonValue& value)
    {
        std::string dumped;
        try {
            dumped = value.dump(1, '\t');
        } catch (const nlohmann::json::exception& e) {
            throw SaveJsonError(std::string("a value cannot be written: ") + e.what());
        }
        for (char c : dumped) {
            m_Text.push_back(c);
            if (c == '\n') {
                m_Text.append(static_cast<size_t>(Depth), '\t');
            }
        }
    }

private:
    void newline(int level)
    {
        m_Text.push_back('\n');
        m_Text.append(static_cast<size_t>(level), '\t');
    }

    std::string& m_Text;
};

template <typename T> void emit(T& value, TextOut& out);
template <typename T> void read(const JsonValue& json, T& out, const std::string& path);

template <SaveRecordType T> std::string recordTypeName()
{
    if constexpr (ExternalSaveRecord<T>) {
        return std::string(SaveRecord<T>::TypeName);
    } else {
        return std::string(T::SaveTypeName);
    }
}

} // namespace detail

// The stored members of one record, in order.
template <typename T> class SaveFields
{
public:
    struct Member
    {
        std::string Name;
        std::function<void(T&, JsonValue&)> Write;
        std::function<void(T&, const JsonValue&, const std::string&)> Read;
        // Writes ",\n\t...\"name\": value" into the text of the record (nothing when left out).
        std::function<void(T&, detail::TextOut&, bool&)> Emit;
    };

    template <typename M> SaveFields& Field(std::string name, M T::*member)
    {
        m_Members.push_back(Member{name,
                                   [name, member](T& record, JsonValue& object) {
                                       M& value = record.*member;
                                       if (!detail::omitted(value)) {
                                           detail::appendMember(object, name, detail::write(value));
                                       }
                                   },
                                   [member](T& record, const JsonValue& json, const std::string& path) {
                                       detail::read(json, record.*member, path);
                                   },
                                   [name, member](T& record, detail::TextOut& out, bool& any) {
                                       M& value = record.*member;
                                       if (!detail::omitted(value)) {
                                           out.BeginItem(any);
                                           out.Key(name);
                                           ++out.Depth;
                                           detail::emit(value, out);
                                           --out.Depth;
                                       }
                                   }});
        return *this;
    }

    // A property: `get(const T&)` gives the value, `set(T&, value)` stores it.
    template <typename Get, typename Set> SaveFields& Property(std::string name, Get get, Set set)
    {
        using M = std::decay_t<std::invoke_result_t<Get, const T&>>;
        m_Members.push_back(Member{name,
                                   [name, get](T& record, JsonValue& object) {
                                       M value = std::invoke(get, std::as_const(record));
                                       if (!detail::omitted(value)) {
                                           detail::appendMember(object, name, detail::write(value));
                                       }
                                   },
                                   [get, set](T& record, const JsonValue& json, const std::string& path) {
                                       M value = std::invoke(get, std::as_const(record));
                                       detail::read(json, value, path);
                                       std::invoke(set, record, std::move(value));
                                   },
                                   [name, get](T& record, detail::TextOut& out, bool& any) {
                                       M value = std::invoke(get, std::as_const(record));
                                       if (!detail::omitted(value)) {
                                           out.BeginItem(any);
                                           out.Key(name);
                                           ++out.Depth;
                                           detail::emit(value, out);
                                           --out.Depth;
                                       }
                                   }});
        return *this;
    }

    // A member with a JSON form of its own (a loosely typed value, a record with its own writer):
    // `write(record)` gives the stored value, null leaving the member out; `read(record, json,
    // path)` takes it back and reports a bad value through SaveJsonError naming `path`.
    SaveFields& Custom(std::string name, std::function<JsonValue(T&)> write,
                       std::function<void(T&, const JsonValue&, const std::string&)> read)
    {
        m_Members.push_back(Member{name,
                                   [name, write](T& record, JsonValue& object) {
                                       JsonValue value = write(record);
                                       if (!value.is_null()) {
                                           detail::appendMember(object, name, std::move(value));
                                       }
                                   },
                                   std::move(read),
                                   [name, write](T& record, detail::TextOut& out, bool& any) {
                                       JsonValue value = write(record);
                                       if (!value.is_null()) {
                                           out.BeginItem(any);
                                           out.Key(name);
                                           ++out.Depth;
                                           out.Value(value);
                                           --out.Depth;
                                       }
                                   }});
        return *this;
    }

    // The same with a text writer of its own, so a save writes the member without making its
    // JSON value first: `present(record)` says whether it is written, `emit(record, out)` writes
    // the value exactly as `write` would give it.
    SaveFields& Custom(std::string name, std::function<JsonValue(T&)> write,
                       std::function<void(T&, const JsonValue&, const std::string&)> read,
                       std::function<bool(T&)> present, std::function<void(T&, detail::TextOut&)> emit)
    {
        m_Members.push_back(Member{name,
                                   [name, write](T& record, JsonValue& object) {
                                       JsonValue value = write(record);
                                       if (!value.is_null()) {
                                           detail::appendMember(object, name, std::move(value));
                                       }
                                   },
                                   std::move(read),
                                   [name, present, emit](T& record, detail::TextOut& out, bool& any) {
                                       if (present(record)) {
                                           out.BeginItem(any);
                                           out.Key(name);
                                           ++out.Depth;
                                           emit(record, out);
                                           --out.Depth;
                                       }
                                   }});
        return *this;
    }

    // The members of a base record, at this point of the order.
    template <typename B> SaveFields& Base()
    {
        static_assert(std::is_base_of_v<B, T>, "SaveFields::Base: not a base of the record");
        for (const auto& m : SaveFields<B>::Of().Members()) {
            m_Members.push_back(Member{
                m.Name, [w = m.Write](T& record, JsonValue& object) { w(static_cast<B&>(record), object); },
                [r = m.Read](T& record, const JsonValue& json, const std::string& path) {
                    r(static_cast<B&>(record), json, path);
                },
                [e = m.Emit](T& record, detail::TextOut& out, bool& any) { e(static_cast<B&>(record), out, any); }});
        }
        return *this;
    }

    const std::vector<Member>& Members() const { return m_Members; }

    // The described members of T, built once.
    static const SaveFields& Of()
    {
        static const SaveFields fields = [] {
            SaveFields f;
            if constexpr (ExternalSaveRecord<T>) {
                SaveRecord<T>::Describe(f);
            } else {
                T::DescribeSave(f);
            }
            return f;
        }();
        return fields;
    }

private:
    std::vector<Member> m_Members;
};

// The closed list of record types a save may name in "<>RealType", each with the declared types
// it may stand in for. Register every derived record that is stored through a base pointer.
class SaveTypeRegistry
{
public:
    template <SaveRecordType D, typename... Bases> static void Register()
    {
        static_assert((std::is_base_of_v<Bases, D> && ...), "SaveTypeRegistry: D must derive every listed base");
        Entry entry;
        entry.Name = detail::recordTypeName<D>();
        entry.Type = typeid(D);
        addBase<D, D>(entry);
        (addBase<D, Bases>(entry), ...);
        std::lock_guard lock(mutex());
        auto& byName = entriesByName();
        auto it = byName.find(entry.Name);
        if (it != byName.end() && it->second.Type != entry.Type) {
            throw SaveJsonError("SaveTypeRegistry: the name " + entry.Name + " is taken by another type");
        }
        typeNames()[entry.Type] = entry.Name;
        byName[entry.Name] = std::move(entry);
    }

    static bool IsRegistered(std::string_view name)
    {
        std::lock_guard lock(mutex());
        return entriesByName().contains(std::string(name));
    }

    // Reads the wrapped value `json` named `name` as a B; throws for a name outside the registry
    // or a type that cannot stand in for B.
    template <typename B>
    static std::shared_ptr<B> Create(const std::string& name, const JsonValue& json, const std::string& path)
    {
        Reader<B> reader;
        {
            std::lock_guard lock(mutex());
            auto it = entriesByName().find(name);
            if (it == entriesByName().end()) {
                detail::Fail(path, "unknown type '" + name + "' in " + kRealTypeKey);
            }
            auto base = it->second.Readers.find(typeid(B));
            if (base == it->second.Readers.end()) {
                detail::Fail(path, "type '" + name + "' cannot be stored as " + detail::typeName<B>());
            }
            reader = std::any_cast<Reader<B>>(base->second);
        }
        return reader(json, path);
    }

    // Writes `value`, whose dynamic type differs from B, as its registered type's wrapper.
    template <typename B> static JsonValue Wrap(B& value, const std::string& path)
    {
        Writer<B> writer;
        std::string name;
        {
            std::lock_guard lock(mutex());
            auto type = typeNames().find(typeid(value));
            if (type == typeNames().end()) {
                detail::Fail(path, std::string("the type ") + typeid(value).name() + " is not a registered save type");
            }
            const Entry& entry = entriesByName().at(type->second);
            auto base = entry.Writers.find(typeid(B));
            if (base == entry.Writers.end()) {
                detail::Fail(path, "type '" + entry.Name + "' is not registered as " + detail::typeName<B>());
            }
            name = entry.Name;
            writer = std::any_cast<Writer<B>>(base->second);
        }
        JsonValue wrapper = JsonValue::object();
        wrapper[kRealTypeKey] = name;
        wrapper[kObjectKey] = writer(value);
        return wrapper;
    }

    // The same wrapper written straight into a save text, as Wrap's value would be printed there;
    // `path` names the place in errors, made only when one is thrown.
    template <typename B> static void WrapText(B& value, detail::TextOut& out, const std::function<std::string()>& path)
    {
        TextWriter<B> writer;
        std::string name;
        {
            std::lock_guard lock(mutex());
            auto type = typeNames().find(typeid(value));
            if (type == typeNames().end()) {
                detail::Fail(path(),
                             std::string("the type ") + typeid(value).name() + " is not a registered save type");
            }
            const Entry& entry = entriesByName().at(type->second);
            auto base = entry.TextWriters.find(typeid(B));
            if (base == entry.TextWriters.end()) {
                detail::Fail(path(), "type '" + entry.Name + "' is not registered as " + detail::typeName<B>());
            }
            name = entry.Name;
            writer = std::any_cast<TextWriter<B>>(base->second);
        }
        out.Text().push_back('{');
        bool any = false;
        out.BeginItem(any);
        out.Key(kRealTypeKey);
        out.String(name);
        out.BeginItem(any);
        out.Key(kObjectKey);
        ++out.Depth;
        writer(value, out);
        --out.Depth;
        out.EndContainer(any, '}');
    }

private:
    template <typename B> using Reader = std::function<std::shared_ptr<B>(const JsonValue&, const std::string&)>;
    template <typename B> using Writer = std::function<JsonValue(B&)>;
    template <typename B> using TextWriter = std::function<void(B&, detail::TextOut&)>;

    struct Entry
    {
        std::string Name;
        std::type_index Type = typeid(void);
        std::unordered_map<std::type_index, std::any> Readers;
        std::unordered_map<std::type_index, std::any> Writers;
        std::unordered_map<std::type_index, std::any> TextWriters;
    };

    template <typename D, typename B> static void addBase(Entry& entry)
    {
        Reader<B> reader = [](const JsonValue& json, const std::string& path) -> std::shared_ptr<B> {
            auto record = std::make_shared<D>();
            detail::read(json, *record, path);
            return record;
        };
        Writer<B> writer = [](B& base) -> JsonValue {
            D& record = dynamic_cast<D&>(base);
            return detail::write(record);
        };
        TextWriter<B> textWriter = [](B& base, detail::TextOut& out) {
            D& record = dynamic_cast<D&>(base);
            detail::emit(record, out);
        };
        entry.Readers.emplace(std::type_index(typeid(B)), std::move(reader));
        entry.Writers.emplace(std::type_index(typeid(B)), std::move(writer));
        entry.TextWriters.emplace(std::type_index(typeid(B)), std::move(textWriter));
    }

    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::unordered_map<std::string, Entry>& entriesByName()
    {
        static std::unordered_map<std::string, Entry> entries;
        return entries;
    }
    static std::unordered_map<std::type_index, std::string>& typeNames()
    {
        static std::unordered_map<std::type_index, std::string> names;
        return names;
    }
};

// The save texts: written with tab indentation, read with any whitespace.
class SaveJson
{
public:
    template <typename T> static JsonValue ToJson(T& value) { return detail::write(value); }
    template <typename T> static std::string Write(T& value)
    {
        std::string text;
        detail::TextOut out(text);
        detail::emit(value, out);
        return text;
    }

    // The value wrapped with its own type name, as the settings store keeps objects.
    template <typename T> static std::string WriteWrapped(T& value)
    {
        // Room for what the last text of this type took, and a little more: a save of a whole game
        // grown a piece at a time copies itself over and over.
        static std::atomic<size_t> lastSize{0};
        std::string text;
        text.reserve(lastSize.load(std::memory_order_relaxed) * 17 / 16);
        text = "{\n\t";
        detail::TextOut out(text);
        out.Key(kRealTypeKey);
        out.String(detail::typeName<T>());
        text += ",\n\t";
        out.Key(kObjectKey);
        out.Depth = 1;
        detail::emit(value, out);
        text += "\n}";
        lastSize.store(text.size(), std::memory_order_relaxed);
        return text;
    }

    // The same texts through the JSON values (the reference the streamed texts are tested against).
    template <typename T> static std::string WriteThroughValues(T& value)
    {
        return dump(detail::write(value), "value");
    }
    template <typename T> static std::string WriteWrappedThroughValues(T& value)
    {
        JsonValue wrapper = JsonValue::object();
        wrapper[kRealTypeKey] = detail::typeName<T>();
        wrapper[kObjectKey] = detail::write(value);
        return dump(wrapper, detail::typeName<T>());
    }

    // `what` names the text in messages (the settings key, say).
    template <typename T> static T Read(std::string_view text, const std::string& what)
    {
        T value{};
        detail::read(parse(text, what), value, what);
        return value;
    }

    // The counterpart of WriteWrapped: the wrapper must name T itself.
    template <typename T> static T ReadWrapped(std::string_view text, const std::string& what)
    {
        JsonValue json = Parse(text, what);
        return ReadValue<T>(Unwrap<T>(json, what), what);
    }

    // The steps of ReadWrapped, for a reader that looks at the JSON before it becomes records:
    // the text parsed (a text nested deeper than any save is refused here), the value inside the
    // wrapper that must name T, and the records read from that value.
    static JsonValue Parse(std::string_view text, const std::string& what) { return parse(text, what); }
    template <typename T> static JsonValue& Unwrap(JsonValue& json, const std::string& what)
    {
        if (!json.is_object() || !json.contains(kRealTypeKey) || !json.contains(kObjectKey)) {
            detail::Fail(what, std::string("expected a ") + kRealTypeKey + " wrapper, found " + detail::Describe(json));
        }
        const JsonValue& name = json[kRealTypeKey];
        if (!name.is_string() || name.get<std::string>() != detail::typeName<T>()) {
            detail::Fail(what, "unknown type " + detail::Excerpt(name) + " in " + kRealTypeKey + ", expected " +
                                   detail::typeName<T>());
        }
        return json[kObjectKey];
    }
    template <typename T> static T ReadValue(const JsonValue& json, const std::string& what)
    {
        T value{};
        detail::read(json, value, what);
        return value;
    }

private:
    static std::string dump(const JsonValue& json, const std::string& what)
    {
        try {
            return json.dump(1, '\t');
        } catch (const nlohmann::json::exception& e) {
            throw SaveJsonError(what + ": cannot be written: " + e.what());
        }
    }
    static JsonValue parse(std::string_view text, const std::string& what)
    {
        try {
            return Platform::Core::JsonText::Parse<JsonValue>(text);
        } catch (const nlohmann::json::exception& e) {
            throw SaveJsonError(what + ": not a JSON text: " + e.what());
        }
    }
};

namespace detail {

template <typename E> std::string_view enumName(E value)
{
    for (const auto& [member, name] : SaveEnum<E>::Names) {
        if (member == value) {
            return name;
        }
    }
    return {};
}

template <typename T> std::string typeName()
{
    if constexpr (std::is_same_v<T, bool>) {
        return "Boolean";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "String";
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return "DateTime";
    } else if constexpr (std::is_same_v<T, float>) {
        return "Single";
    } else if constexpr (std::is_same_v<T, double>) {
        return "Double";
    } else if constexpr (std::is_integral_v<T>) {
        return std::string(std::is_signed_v<T> ? "Int" : "UInt") + std::to_string(sizeof(T) * 8);
    } else if constexpr (std::is_enum_v<T>) {
        return SaveEnum<T>::TypeName;
    } else if constexpr (IsVector<T>::value) {
        return "List<" + typeName<typename IsVector<T>::Element>() + ">";
    } else if constexpr (IsMap<T>::value) {
        return "Dictionary<" + typeName<typename IsMap<T>::Key>() + "," + typeName<typename IsMap<T>::Mapped>() + ">";
    } else if constexpr (IsOptional<T>::value) {
        return typeName<typename IsOptional<T>::Value>();
    } else if constexpr (IsShared<T>::value) {
        return typeName<typename IsShared<T>::Value>();
    } else {
        static_assert(SaveRecordType<T>, "not a stored kind: describe the record or specialise SaveEnum");
        return recordTypeName<T>();
    }
}

template <typename T> bool omitted(const T& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        return !value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value == 0;
    } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
        return !value;
    } else {
        return false;
    }
}

template <typename T> std::string keyText(const T& key)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<T>) {
        auto name = enumName(key);
        return name.empty() ? std::to_string(static_cast<std::underlying_type_t<T>>(key)) : std::string(name);
    } else {
        static_assert(std::is_integral_v<T>, "dictionary keys are texts, integers or enumerations");
        return std::to_string(key);
    }
}

template <typename T> JsonValue write(T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return DoubleValue(value);
    } else if constexpr (std::is_integral_v<T>) {
        return value;
    } else if constexpr (std::is_same_v<T, DateTime>) {
        return FormatDate(value);
    } else if constexpr (std::is_enum_v<T>) {
        auto name = enumName(value);
        if (name.empty()) {
            // A value outside the named members is kept as its number.
            return static_cast<std::underlying_type_t<T>>(value);
        }
        return std::string(name);
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<typename IsVector<T>::Element, bool>, "store flags in a vector of char");
        JsonValue array = JsonValue::array();
        for (auto& element : value) {
            array.push_back(write(element));
        }
        return array;
    } else if constexpr (IsMap<T>::value) {
        JsonValue object = JsonValue::object();
        for (auto& [key, mapped] : value) {
            object[keyText(key)] = write(mapped);
        }
        return object;
    } else if constexpr (IsOptional<T>::value) {
        return value ? write(*value) : JsonValue(nullptr);
    } else if constexpr (IsShared<T>::value) {
        using R = typename IsShared<T>::Value;
        if (!value) {
            return nullptr;
        }
        if (typeid(*value) != typeid(R)) {
            return SaveTypeRegistry::Wrap<R>(*value, typeName<R>());
        }
        return write(*value);
    } else {
        static_assert(SaveRecordType<T>, "not a stored kind: describe the record or specialise SaveEnum");
        if constexpr (requires { value.OnBeforeSave(); }) {
            value.OnBeforeSave();
        }
        JsonValue object = JsonValue::object();
        for (const auto& member : SaveFields<T>::Of().Members()) {
            member.Write(value, object);
        }
        return object;
    }
}

template <typename T> void emit(T& value, TextOut& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        out.Text() += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.String(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out.Value(FloatValue(value));
    } else if constexpr (std::is_same_v<T, double>) {
        out.Value(DoubleValue(value));
    } else if constexpr (std::is_integral_v<T>) {
        out.Text() += std::to_string(value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        out.String(FormatDate(value));
    } else if constexpr (std::is_enum_v<T>) {
        auto name = enumName(value);
        if (name.empty()) {
            out.Text() += std::to_string(static_cast<std::underlying_type_t<T>>(value));
        } else {
            out.String(std::string(name));
        }
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<typename IsVector<T>::Element, bool>, "store flags in a vector of char");
        out.Text().push_back('[');
        bool any = false;
        for (auto& element : value) {
            out.BeginItem(any);
            ++out.Depth;
            emit(element, out);
            --out.Depth;
        }
        out.EndContainer(any, ']');
    } else if constexpr (IsMap<T>::value) {
        out.Text().push_back('{');
        bool any = false;
        for (auto& [key, mapped] : value) {
            out.BeginItem(any);
            out.Key(keyText(key));
            ++out.Depth;
            emit(mapped, out);
            --out.Depth;
        }
        out.EndContainer(any, '}');
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            emit(*value, out);
        } else {
            out.Text() += "null";
        }
    } else if constexpr (IsShared<T>::value) {
        using R = typename IsShared<T>::Value;
        if (!value) {
            out.Text() += "null";
        } else if (typeid(*value) != typeid(R)) {
            SaveTypeRegistry::WrapText<R>(*value, out, [] { return typeName<R>(); });
        } else {
            emit(*value, out);
        }
    } else {
        static_assert(SaveRecordType<T>, "not a stored kind: describe the record or specialise SaveEnum");
        if constexpr (requires { value.OnBeforeSave(); }) {
            value.OnBeforeSave();
        }
        out.Text().push_back('{');
        bool any = false;
        for (const auto& member : SaveFields<T>::Of().Members()) {
            member.Emit(value, out, any);
        }
        out.EndContainer(any, '}');
    }
}

template <typename T> T readInteger(const JsonValue& json, const std::string& path)
{
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            auto v = json.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                return static_cast<T>(v);
            }
        } else {
            auto v = json.get<int64_t>();
            if (std::in_range<T>(v)) {
                return static_cast<T>(v);
            }
        }
        Fail(path, json.dump() + " is outside the range of " + typeName<T>());
    }
    Fail(path, "expected an integer, found " + Describe(json));
}

template <typename T> T readKey(const std::string& text, const std::string& path)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<T>) {
        for (const auto& [member, name] : SaveEnum<T>::Names) {
            if (text == name) {
                return member;
            }
        }
        Fail(path, "'" + text + "' is no member of " + typeName<T>());
    } else {
        JsonValue number;
        try {
            number = Platform::Core::JsonText::Parse<JsonValue>(text);
        } catch (const nlohmann::json::exception&) {
            Fail(path, "the key '" + text + "' is not an integer");
        }
        return readInteger<T>(number, path);
    }
}

template <typename T> void read(const JsonValue& json, T& out, const std::string& path)
{
    if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
        } else {
            typename IsOptional<T>::Value value{};
            read(json, value, path);
            out = std::move(value);
        }
    } else if constexpr (IsShared<T>::value) {
        using R = typename IsShared<T>::Value;
        if (json.is_null()) {
            out = nullptr;
            return;
        }
        if (json.is_object() && json.contains(kRealTypeKey)) {
            const JsonValue& name = json[kRealTypeKey];
            if (!name.is_string()) {
                Fail(path, std::string(kRealTypeKey) + " is not a text");
            }
            if (!json.contains(kObjectKey)) {
                Fail(path, std::string("a ") + kRealTypeKey + " wrapper without " + kObjectKey);
            }
            out = SaveTypeRegistry::Create<R>(name.get<std::string>(), json[kObjectKey], path);
            return;
        }
        if constexpr (std::is_abstract_v<R>) {
            Fail(path, "a " + typeName<R>() + " needs its concrete type in " + kRealTypeKey);
        } else {
            auto record = std::make_shared<R>();
            read(json, *record, path);
            out = std::move(record);
        }
    } else if (json.is_null()) {
        // Kinds held by value cannot be null: they keep the value the constructor gave them.
        return;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            Fail(path, "expected true or false, found " + Describe(json));
        }
        out = json.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            Fail(path, "expected a text, found " + Describe(json));
        }
        out = json.get<std::string>();
    } else if constexpr (std::is_floating_point_v<T>) {
        auto number = NumberOf(json);
        if (!number) {
            Fail(path, "expected a number, found " + Describe(json));
        }
        out = static_cast<T>(*number);
    } else if constexpr (std::is_integral_v<T>) {
        out = readInteger<T>(json, path);
    } else if constexpr (std::is_same_v<T, DateTime>) {
        std::optional<DateTime> date = json.is_string() ? ParseDate(json.get_ref<const std::string&>()) : std::nullopt;
        if (!date) {
            Fail(path, "expected a date and time like 2024-05-01T13:45:30, found " + Describe(json));
        }
        out = *date;
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_number_integer()) {
            out = static_cast<T>(readInteger<std::underlying_type_t<T>>(json, path));
        } else if (json.is_string()) {
            out = readKey<T>(json.get<std::string>(), path);
        } else {
            Fail(path, "expected a member name of " + typeName<T>() + ", found " + Describe(json));
        }
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            Fail(path, "expected a list, found " + Describe(json));
        }
        T list;
        list.reserve(json.size());
        size_t index = 0;
        for (const auto& element : json) {
            typename IsVector<T>::Element value{};
            read(element, value, path + "[" + std::to_string(index++) + "]");
            list.push_back(std::move(value));
        }
        out = std::move(list);
    } else if constexpr (IsMap<T>::value) {
        if (!json.is_object()) {
            Fail(path, "expected a dictionary, found " + Describe(json));
        }
        T map;
        for (const auto& [key, element] : json.items()) {
            std::string itemPath = path + "[" + key + "]";
            typename IsMap<T>::Mapped value{};
            read(element, value, itemPath);
            map.insert_or_assign(readKey<typename IsMap<T>::Key>(key, itemPath), std::move(value));
        }
        out = std::move(map);
    } else {
        static_assert(SaveRecordType<T>, "not a stored kind: describe the record or specialise SaveEnum");
        if (!json.is_object()) {
            Fail(path, "expected a " + typeName<T>() + " object, found " + Describe(json));
        }
        const JsonValue* body = &json;
        if (json.contains(kRealTypeKey)) {
            // A record held by value may only be wrapped under its own name.
            const JsonValue& name = json[kRealTypeKey];
            if (!name.is_string() || name.get<std::string>() != typeName<T>() || !json.contains(kObjectKey)) {
                Fail(path, "unknown type " + Excerpt(name) + " in " + kRealTypeKey + ", expected " + typeName<T>());
            }
            body = &json[kObjectKey];
            if (!body->is_object()) {
                Fail(path, "expected a " + typeName<T>() + " object, found " + Describe(*body));
            }
        }
        for (const auto& member : SaveFields<T>::Of().Members()) {
            auto it = body->find(member.Name);
            if (it != body->end()) {
                member.Read(out, *it, path + "." + member.Name);
            }
        }
        if constexpr (requires { out.OnAfterLoad(); }) {
            try {
                out.OnAfterLoad();
            } catch (const SaveJsonError&) {
                throw;
            } catch (const std::exception& e) {
                Fail(path, e.what());
            }
        }
    }
}

} // namespace detail

} // namespace HotfixFramework::Runtime::Json
