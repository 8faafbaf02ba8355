// Hand-written members of TbExploreRule, included inside the generated class: type labels and the
// weights of the five offer levels.

    static const std::map<int32_t, std::string>& ExploreTypeNameDic();
    // The label of an ExploreType, empty for a value without one.
    static std::string ExploreTypeName(int32_t exploreType);

    // Weight of offer level i + 1 at index i: 0.5, 0.3, 0.16, 0.03, 0.01. Its length (5) is also
    // the prestige offset of the escort offers.
    static const std::vector<float>& ExploreLevelProbability();

    // The offer level for a draw t in [0, 1]: the first index + 1 whose running sum, added up in
    // single precision, exceeds t; 1 when none does (t exactly 1).
    static int32_t ExploreLevelFor(float t);
    // The same with t drawn uniformly from 0 to 1 inclusive.
    static int32_t DrawExploreLevel(Platform::Core::IRandom& random);
