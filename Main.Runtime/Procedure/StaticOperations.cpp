// The static operation look-up.
#include "Main.Runtime/Procedure/StaticOperations.h"

#include <map>
#include <mutex>

namespace Main::Runtime::Procedure {

namespace {

std::mutex g_Mutex;

std::map<std::pair<std::string, std::string>, StaticOperations::Operation>& operations()
{
    static std::map<std::pair<std::string, std::string>, StaticOperations::Operation> map;
    return map;
}

} // namespace

void StaticOperations::Register(const std::string& typeFullName, const std::string& operationName, Operation operation)
{
    std::lock_guard lock(g_Mutex);
    operations()[{typeFullName, operationName}] = std::move(operation);
}

StaticOperations::Operation StaticOperations::Find(const std::string& typeFullName, const std::string& operationName)
{
    std::lock_guard lock(g_Mutex);
    auto it = operations().find({typeFullName, operationName});
    return it == operations().end() ? nullptr : it->second;
}

} // namespace Main::Runtime::Procedure
