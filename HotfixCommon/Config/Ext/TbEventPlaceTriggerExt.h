// Hand-written members of TbEventPlaceTrigger, included inside the generated class.

    // The triggers of a place in file order; built on the first request for that place and kept
    // (the same list object on every later call, an empty one cached too). Main thread only.
    const std::vector<RecordPtr>& GetByPlace(int32_t placeId) const;

private:
    mutable std::optional<std::unordered_map<int32_t, std::vector<RecordPtr>>> _dataMapByPlace;

public:
