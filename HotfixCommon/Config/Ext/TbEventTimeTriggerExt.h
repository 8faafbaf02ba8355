// Hand-written members of TbEventTimeTrigger, included inside the generated class.

    // The triggers of a month index (year x 12 + month, both from 0) in file order; cached per
    // month as GetByPlace is per place. Main thread only.
    const std::vector<RecordPtr>& GetByTime(int32_t month) const;

private:
    mutable std::optional<std::unordered_map<int32_t, std::vector<RecordPtr>>> _dataMapByMonth;

public:
