// The hand-written parts of TbItem: forged items, item lookups and the label dictionaries.
#include "HotfixCommon/Config/TbItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace cfg {

// Looks up items and manages forged ones, which live in the same list and map as the file's items
// but have ids above LastFileItemId. ForgeItem makes a new one from a template and
// RestoreForgedItem rebuilds a saved one; both store it through AddForgedItem. ClearForgedItem
// takes them all out again.
TbItem::RecordPtr TbItem::FirstItemOfType(ItemType type) const
{
    const auto wanted = static_cast<int32_t>(type);
    for (const auto& item : m_DataList) {
        if (item && item->ItemType == wanted) {
            return item;
        }
    }
    return nullptr;
}

void TbItem::ClearForgedItem()
{
    // The map entries go first, while the list still holds the records that give their ids.
    for (const auto& item : m_DataList) {
        if (item && item->Id > LastFileItemId) {
            m_DataMap.erase(item->Id);
        }
    }
    std::erase_if(m_DataList, [](const RecordPtr& item) { return !item || item->Id > LastFileItemId; });
}

void TbItem::AddForgedItem(const RecordPtr& item)
{
    if (!item) {
        throw MissingDataError("tbitem: no forged item to add");
    }
    if (item->Id <= LastFileItemId) {
        throw ConfigError(fmt::format("tbitem: forged item id {} lies in the range of the file's items (up to {})",
                                      item->Id, LastFileItemId));
    }
    const auto it = m_DataMap.find(item->Id);
    if (it == m_DataMap.end()) {
        m_DataList.push_back(item);
        m_DataMap.emplace(item->Id, item);
        return;
    }
    // Copied before the overwrite, because the list is searched by the old pointer; the new item
    // then takes the old one's position.
    const RecordPtr previous = it->second;
    it->second = item;
    const auto pos = std::find(m_DataList.begin(), m_DataList.end(), previous);
    if (pos != m_DataList.end()) {
        *pos = item;
    } else {
        m_DataList.push_back(item);
    }
}

TbItem::RecordPtr TbItem::ForgeItem(int32_t itemId, int32_t& forgeCounter,
                                    const GameItem::EffectResolver& effectResolver)
{
    const RecordPtr record = Get(itemId);
    const int32_t before = forgeCounter;
    // Keeps FirstForgedItemId + before from overflowing int32_t.
    if (before < 0 || before > std::numeric_limits<int32_t>::max() - FirstForgedItemId) {
        throw ConfigError(fmt::format("tbitem: forge counter {} gives no valid forged item id", before));
    }
    // Counts up even when the record is no template and is returned unchanged. A counter of 4
    // gives a forged item the id FirstForgedItemId + 4 and becomes 5.
    forgeCounter = before + 1;
    if (record->IsTemplate != 1) {
        return record;
    }
    auto forged = std::make_shared<GameItem>(FirstForgedItemId + before, record, effectResolver);
    AddForgedItem(forged);
    return forged;
}

TbItem::RecordPtr TbItem::RestoreForgedItem(const GameForgeJson& saved)
{
    const std::string effect = saved.ItemEffect;
    // The resolver ignores the template's effect and returns the saved text, so nothing is rolled
    // anew. A null template makes the constructor throw before anything is added.
    auto forged = std::make_shared<GameItem>(saved.ItemId, GetOrDefault(saved.TemplateId),
                                             [effect](const std::string&) { return effect; });
    AddForgedItem(forged);
    return forged;
}

const std::map<int32_t, std::string>& TbItem::ItemTypeNameDic()
{
    static const std::map<int32_t, std::string> dic = {
        {0, "商品"}, {1, "货币"}, {2, "装备"}, {3, "书籍"}, {4, "材料"}, {5, "药品"}, {6, "特殊"}, {7, "资源"},
    };
    return dic;
}

const std::map<int32_t, std::string>& TbItem::ItemColorDic()
{
    static const std::map<int32_t, std::string> dic = {
        {0, "#978782"}, {1, "#3E3633"}, {2, "#004AAD"}, {3, "#5E17EB"}, {4, "#E38C08"}, {5, "#9C240A"},
    };
    return dic;
}

const std::map<int32_t, std::string>& TbItem::ItemColorDicInv()
{
    static const std::map<int32_t, std::string> dic = {
        {0, "#FFFFFF"}, {1, "#F4EAD2"}, {2, "#70ADFF"}, {3, "#B590FF"}, {4, "#E38C08"}, {5, "#FFB33E"},
    };
    return dic;
}

} // namespace cfg
