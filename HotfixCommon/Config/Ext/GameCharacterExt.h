// Hand-written members of GameCharacter, included inside the generated class after __ID__: the
// run-time skills and talents of generated characters and the JSON hooks. Null lists mean "none"
// and stay distinct from empty ones in the save.

    std::optional<std::vector<std::shared_ptr<GameCharacterSpecialProp>>> SpecialProps; // never saved
    std::optional<std::vector<std::shared_ptr<GameSkill>>> Skills;                      // never saved, in order learnt
    std::optional<std::vector<int32_t>> SkillIds;       // filled just before the record is written
    std::optional<std::vector<int32_t>> SpecialPropIds; // filled just before the record is written

    // A generated character: only Id and Name are set; the creator fills Skills and SpecialProps.
    GameCharacter(int32_t id, std::string name);

    // Before writing: the ids of Skills and SpecialProps in order, none where the list is none.
    void OnToJsonStart();
    // After reading: nothing; the owning recruit rebuilds the lists from the ids.
    void OnParseJsonEnd() {}

    // The save's before-write and after-read steps are the two hooks above.
    void OnBeforeSave() { OnToJsonStart(); }
    void OnAfterLoad() { OnParseJsonEnd(); }
