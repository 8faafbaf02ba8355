// The process's simple pools by type.
#include "HotfixGamePlay/Utils/Pool/SimplePoolManager.h"

#include <map>

namespace HotfixGamePlay::Utils {

namespace {

// Ordered by type: ReleaseUnused walks the pools in a fixed order within a run.
std::map<std::type_index, std::unique_ptr<SimplePool>>& pools()
{
    static std::map<std::type_index, std::unique_ptr<SimplePool>> all;
    return all;
}

} // namespace

SimplePool& SimplePoolManager::createOrGetPool(std::type_index type, SimplePool::Factory factory)
{
    auto& all = pools();
    auto it = all.find(type);
    if (it == all.end()) {
        it = all.emplace(type, std::make_unique<SimplePool>(type, std::move(factory))).first;
    }
    return *it->second;
}

void SimplePoolManager::ReleaseUnused()
{
    for (auto& [type, pool] : pools()) {
        pool->ReleaseUnused();
    }
}

const SimplePool* SimplePoolManager::Find(std::type_index type)
{
    auto& all = pools();
    auto it = all.find(type);
    return it == all.end() ? nullptr : it->second.get();
}

void SimplePoolManager::ReturnDisposed(const std::shared_ptr<PoolObject>& element)
{
    if (!element) {
        return;
    }
    // An object taken with Get<T> and disposed must leave T's record of taken objects; landing in
    // the PoolObject pool instead would keep it "taken" in T's pool for good and never reuse it.
    auto& all = pools();
    auto own = all.find(std::type_index(typeid(*element)));
    if (own != all.end() && own->second->IsUsed(element->ID())) {
        own->second->Return(element);
        return;
    }
    createOrGetPool(typeid(PoolObject), nullptr).Return(element);
}

} // namespace HotfixGamePlay::Utils
