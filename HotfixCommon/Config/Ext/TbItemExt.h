// Hand-written members of TbItem, included inside the generated class: forged items and the item
// lookups and label dictionaries.

    // Ids above this one are forged items made while a game runs.
    static constexpr int32_t LastFileItemId = 79999999;
    static constexpr int32_t FirstForgedItemId = 80000001;

    // The first record in DataList (forged items come last) whose ItemType is `type`, or null.
    RecordPtr FirstItemOfType(ItemType type) const;

    // Removes every record whose Id is above 79999999 from DataMap and DataList; the others keep
    // their places and order.
    void ClearForgedItem();

    // Adds a forged item to both collections. When its id is already present (the same saved stack
    // read twice, a retried load) the old record is replaced in place in DataList and DataMap, so
    // one id never has two live records. An id in the file's range is refused, since clearing the
    // forged items could not remove it again.
    void AddForgedItem(const RecordPtr& item);

    // The forge request by item id: Get(itemId) (fails when absent), then `forgeCounter` goes up
    // by one on every call. A template yields a new forged item with id 80000001 + the counter
    // before the increment, added to the table; any other record is returned as it is.
    RecordPtr ForgeItem(int32_t itemId, int32_t& forgeCounter, const GameItem::EffectResolver& effectResolver);

    // Rebuilds a saved forged item from its template (GetOrDefault(TemplateId)) with the saved id
    // and effect text (the template's Effect is not run again) and adds it as AddForgedItem does.
    RecordPtr RestoreForgedItem(const GameForgeJson& saved);

    // Labels and name colours, built on first use.
    static const std::map<int32_t, std::string>& ItemTypeNameDic();
    static const std::map<int32_t, std::string>& ItemColorDic();
    static const std::map<int32_t, std::string>& ItemColorDicInv();
