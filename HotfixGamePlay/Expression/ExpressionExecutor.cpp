// Command entry, comparisons and list tests of the expression language.
#include "HotfixGamePlay/Expression/ExpressionExecutor.h"

#include "HotfixGamePlay/Expression/ExpressionCommandResolver.h"
#include "HotfixGamePlay/Expression/ExpressionFieldResolver.h"
#include "HotfixGamePlay/Expression/ExpressionText.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Log.h"

namespace HotfixGamePlay::Expression {

using Platform::Core::Object;
using Platform::Core::ObjectKind;
namespace Convert = Platform::Core::Convert;

namespace {

// A weak reference, so that recording the component does not keep it alive.
std::weak_ptr<ExpressionExecutor>& instance()
{
    static std::weak_ptr<ExpressionExecutor> current;
    return current;
}

// The field's value, or null for an unknown field or one the policy refuses.
Object readField(std::string_view name, const ExpressionPolicy* policy)
{
    // No policy means every field may be read. The check comes before the lookup, so the getter of
    // a refused field does not run.
    if (policy && !policy->AllowsField(name)) {
        Platform::Core::Log::Warning("Expression field \"" + std::string(name) + "\" is not allowed in texts from " +
                                     policy->Origin());
        return {};
    }
    return ExpressionFieldResolver::Resolve(name);
}

// An entry converted to the kind of `target`; nullopt when it can never be equal (a null entry
// against a text or a reference). Throws ConversionError when the entry cannot be converted.
std::optional<Object> convertLike(const Object& entry, ObjectKind target)
{
    // Stops a null entry before the scalar conversions see it. The exception ends the whole list
    // test in Contains, unlike nullopt, which skips just the one entry.
    auto nullToValueType = [&] {
        if (entry.IsNull()) {
            throw Platform::Core::ConversionError("Null object cannot be converted to a value type (" +
                                                  std::string(Platform::Core::ObjectKindName(target)) + ").");
        }
    };
    // Numbers in a leaf's list arrive as doubles, so an entry 3.0 tested against an Int32 value
    // becomes the Int32 3 first, and both sides have the same kind when compared.
    switch (target) {
    case ObjectKind::Bool:
        nullToValueType();
        return Object(Convert::ToBoolean(entry));
    case ObjectKind::Int32:
        nullToValueType();
        return Object(Convert::ToInt32(entry));
    case ObjectKind::Int64:
        nullToValueType();
        return Object(Convert::ToInt64(entry));
    case ObjectKind::Float:
        nullToValueType();
        return Object(Convert::ToSingle(entry));
    case ObjectKind::Double:
        nullToValueType();
        return Object(Convert::ToDouble(entry));
    case ObjectKind::Text:
        if (entry.IsNull()) {
            return std::nullopt;
        }
        return Object(Convert::ToText(entry));
    default:
        // Any other target compares the entry as it is.
        return entry;
    }
}

} // namespace

Platform::Tasks::Task<Object> ExpressionExecutor::Execute(std::string command, std::string data,
                                                          Platform::Core::ObjectListPtr listData,
                                                          Platform::Core::EnvPtr env, ExpressionPolicyPtr policy)
{
    // A refused name gets the same finished null task as an unregistered one, so callers can await
    // either alike; the warning is the difference.
    if (policy && !policy->AllowsCommand(command)) {
        Platform::Core::Log::Warning("Command \"" + command + "\" is not allowed in texts from " + policy->Origin());
        return ExpressionCommandResolver::NullResult();
    }
    return ExpressionCommandResolver::Resolve(std::move(command), std::move(data), std::move(listData), std::move(env));
}

bool ExpressionExecutor::Compare(std::string_view field, std::string_view op, int32_t value,
                                 const ExpressionPolicy* policy)
{
    int32_t left = 0;
    // "#12" reads the field named "12", while "12" is the number itself. The empty test must come
    // first, as an empty view has no field[0].
    if (!field.empty() && field[0] == '#') {
        const Object found = readField(field.substr(1), policy);
        if (found.IsNull()) {
            return false;
        }
        // A conversion failure leaves Compare as an exception. During a tree's evaluation the
        // leaf's handler logs it and the leaf gives null, whereas an unknown field gives false.
        left = Convert::ToInt32(found);
    } else if (auto literal = ExpressionText::TryParseInt32(field)) {
        left = *literal;
    } else {
        const Object found = readField(field, policy);
        if (found.IsNull()) {
            return false;
        }
        left = Convert::ToInt32(found);
    }
    if (op == ">=") {
        return left >= value;
    }
    if (op == ">") {
        return left > value;
    }
    if (op == "<") {
        return left < value;
    }
    if (op == "<=") {
        return left <= value;
    }
    if (op == "==") {
        return left == value;
    }
    if (op == "!=") {
        return left != value;
    }
    if (op == "%") {
        // -1 divides everything; testing it directly also keeps INT32_MIN % -1 from overflowing.
        if (value == 0) {
            // Modulo by zero is undefined in C++, so this case is answered without it: only 0
            // counts as divisible by 0.
            return left == 0;
        }
        if (value == -1) {
            return true;
        }
        // 12 with 4 leaves 0 and gives true; -7 with 3 leaves -1 and gives false. The remainder's
        // sign does not matter, as it is only compared with 0.
        return left % value == 0;
    }
    // An operator not listed above, such as a single "=", gives false instead of an error.
    return false;
}

bool ExpressionExecutor::Contains(std::string_view fieldName, const Platform::Core::ObjectList& data,
                                  const ExpressionPolicy* policy)
{
    // The "#" is optional here, because a name is not tried as a number: "#a" and "a" read the
    // same field. The warning below shows the name without it.
    if (!fieldName.empty() && fieldName[0] == '#') {
        fieldName.remove_prefix(1);
    }
    // Read outside the try block, so a failure in the field's getter reaches the caller and is not
    // reported as a failed list test.
    const Object found = readField(fieldName, policy);
    if (found.IsNull()) {
        return false;
    }
    try {
        // Only the keys are tested; the values stored under them play no part.
        if (found.Kind() == ObjectKind::Dict) {
            // Environment keys are texts.
            const auto& dict = found.Get<Platform::Core::Env>();
            for (const auto& entry : data) {
                auto key = convertLike(entry, ObjectKind::Text);
                if (key && dict.Contains(key->Get<std::string>())) {
                    return true;
                }
            }
            return false;
        }
        if (found.Kind() == ObjectKind::List) {
            // Lists are untyped here; the kind of the first element stands for the element type.
            const auto& list = found.Get<Platform::Core::ObjectList>();
            // front() on an empty vector is undefined, and with no elements there is nothing to
            // match.
            if (list.empty()) {
                return false;
            }
            const ObjectKind target = list.front().Kind();
            // Entries are converted one at a time and the first hit returns, so their order
            // matters. Against a list holding the Int32 3, the entries [3, null] give true, while
            // [null, 3] fail on the null and give false with a warning.
            for (const auto& entry : data) {
                auto converted = convertLike(entry, target);
                if (!converted) {
                    continue;
                }
                for (const auto& element : list) {
                    if (element == *converted) {
                        return true;
                    }
                }
            }
            return false;
        }
        // A single value matches when any entry equals it: an Int32 field of 3 tested with [1, 3]
        // misses on 1 and hits on 3.
        for (const auto& entry : data) {
            auto converted = convertLike(entry, found.Kind());
            if (converted && *converted == found) {
                return true;
            }
        }
        return false;
    } catch (const std::exception& e) {
        Platform::Core::Log::Warning("Expression list test on \"" + std::string(fieldName) + "\": " + e.what());
        return false;
    }
}

std::shared_ptr<ExpressionExecutor> ExpressionExecutor::Instance()
{
    // Null before the first Awake and once the recorded component has been destroyed.
    return instance().lock();
}

void ExpressionExecutor::Awake()
{
    // shared_from_this needs a shared_ptr that already owns the component, so Awake must not run
    // on one created without it. A later component replaces the earlier one, which does not come
    // back when the later one goes.
    instance() = std::static_pointer_cast<ExpressionExecutor>(shared_from_this());
}

} // namespace HotfixGamePlay::Expression
