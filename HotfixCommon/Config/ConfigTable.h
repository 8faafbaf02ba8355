// The shape every table shares: records in file order (DataList), records by key (DataMap), and
// the lookups. Generated table classes derive from it with their record type and key field. The
// records of the file are made in one arena (see RecordArena).
#pragma once

#include "HotfixCommon/Config/ConfigByteBuffer.h"
#include "HotfixCommon/Config/ConfigErrors.h"
#include "HotfixCommon/Config/RecordArena.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <vector>

namespace cfg {

class Tables;

// TRecord provides a constructor that reads one record from a ConfigByteBuffer, its key through
// the `KeyField` member, and `TableFile` (the file name).
template <class TRecord, class TKey, TKey TRecord::*KeyField> class ConfigTable
{
public:
    using Record = TRecord;
    using Key = TKey;
    using RecordPtr = std::shared_ptr<TRecord>;

    // Builds the table from one file: a record count, then the records back to back. Trailing
    // bytes are ignored. Any failure leaves no table.
    explicit ConfigTable(ConfigByteBuffer& buffer) { load(buffer); }
    explicit ConfigTable(ConfigByteBuffer* buffer)
    {
        if (buffer == nullptr) {
            throw MissingDataError(fmt::format("{}.bytes: the table was given no data to read", TRecord::TableFile));
        }
        load(*buffer);
    }

    using Map = std::pmr::unordered_map<TKey, RecordPtr>;

    // Made once from a file; the map's nodes live in the table's own pool.
    ConfigTable(const ConfigTable&) = delete;
    ConfigTable& operator=(const ConfigTable&) = delete;

    const Map& DataMap() const { return m_DataMap; }
    const std::vector<RecordPtr>& DataList() const { return m_DataList; }

    // The record with the key; MissingKeyError when there is none.
    const RecordPtr& Get(const TKey& key) const
    {
        const auto it = m_DataMap.find(key);
        if (it == m_DataMap.end()) {
            throw MissingKeyError(fmt::format("{}: no record with key {}", TRecord::TableFile, key));
        }
        return it->second;
    }
    const RecordPtr& operator[](const TKey& key) const { return Get(key); }

    // The record with the key, or null.
    RecordPtr GetOrDefault(const TKey& key) const
    {
        const auto it = m_DataMap.find(key);
        return it == m_DataMap.end() ? nullptr : it->second;
    }

    void ResolveRef(Tables& tables)
    {
        for (const auto& record : m_DataList) {
            record->ResolveRef(tables);
        }
    }

protected:
    std::vector<RecordPtr> m_DataList;
    // The map's nodes, pooled: one allocation per record otherwise, and letting a large table go
    // would free them one by one. Declared before the map, which gives its nodes back to it.
    std::pmr::unsynchronized_pool_resource m_MapNodes;
    Map m_DataMap{&m_MapNodes};

private:
    void load(ConfigByteBuffer& buffer)
    {
        int32_t n = buffer.ReadSize();
        if (n > 0) {
            // Every record takes at least one byte, so a damaged count cannot reserve more than the file.
            const size_t expected = std::min(static_cast<size_t>(n), buffer.Remaining());
            m_DataList.reserve(expected);
            m_DataMap.reserve(expected);
        }
        const RecordArenaAllocator<TRecord> allocator(std::make_shared<RecordArena>());
        for (int32_t index = 0; n > 0; --n, ++index) {
            const size_t offset = buffer.Position();
            RecordPtr record = std::allocate_shared<TRecord>(allocator, buffer);
            auto [it, inserted] = m_DataMap.emplace((*record).*KeyField, record);
            if (!inserted) {
                throw DuplicateKeyError(fmt::format("{}: record {} at offset {} repeats the key {}", sourceName(buffer),
                                                    index, offset, it->first));
            }
            m_DataList.push_back(std::move(record));
        }
    }

    static std::string sourceName(const ConfigByteBuffer& buffer)
    {
        return buffer.SourceName().empty() ? std::string(TRecord::TableFile) + ".bytes" : buffer.SourceName();
    }
};

} // namespace cfg
