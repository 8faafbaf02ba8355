// The hand-written parts of GameItem: forged items and their saved form.
#include "HotfixCommon/Config/GameItem.h"

#include "HotfixCommon/Config/ConfigErrors.h"

#include <fmt/format.h>

namespace cfg {

// Makes a forged item from a template and turns an item into its saved form. The constructor
// copies the template's fields, runs its Effect through the resolver and keeps the result as
// EffectDescription. ToJson later packs that text with the item's id.
GameItem::GameItem(int32_t id, const std::shared_ptr<const GameItem>& templateItem,
                   const EffectResolver& effectResolver)
{
    if (!templateItem) {
        throw MissingKeyError(fmt::format("tbitem: forged item {} has no template to be made from", id));
    }
    Id = id;
    ItemType = templateItem->ItemType;
    ItemSubType = templateItem->ItemSubType;
    DamageType = templateItem->DamageType;
    QualityLevel = templateItem->QualityLevel;
    // ForgeItem forges only from records whose IsTemplate is 1, so a forged item is never a source
    // itself.
    IsTemplate = 0;
    Name = templateItem->Name;
    Description = templateItem->Description;
    Wealth = templateItem->Wealth;
    StackCount = templateItem->StackCount;
    Effect.clear();
    // Without a resolver the description is left empty.
    EffectDescription = effectResolver ? effectResolver(templateItem->Effect) : std::string();
    ForgeJson = std::make_shared<GameForgeJson>();
    ForgeJson->ItemId = id;
    ForgeJson->TemplateId = templateItem->Id;
    ForgeJson->ItemEffect = EffectDescription;
}

std::shared_ptr<GameForgeJson> GameItem::ToJson() const
{
    auto json = std::make_shared<GameForgeJson>();
    json->ItemId = Id;
    json->ItemEffect = EffectDescription;
    return json;
}

} // namespace cfg
