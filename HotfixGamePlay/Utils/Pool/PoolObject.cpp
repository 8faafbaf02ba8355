// Pool objects: their ids and the way back to the pools.
#include "HotfixGamePlay/Utils/Pool/PoolObject.h"

#include "HotfixGamePlay/Utils/IDGenerator.h"
#include "HotfixGamePlay/Utils/Pool/SimplePoolManager.h"

namespace HotfixGamePlay::Utils {

PoolObject::PoolObject() : m_ID(IDGenerator::GenerateInstanceId())
{
}

void PoolObject::Dispose()
{
    SimplePoolManager::ReturnDisposed(std::static_pointer_cast<PoolObject>(shared_from_this()));
}

} // namespace HotfixGamePlay::Utils
