// Hand-written members of GamePlace, included inside the generated class after __ID__: the
// characters present at the place.

    // Absent until first needed.
    std::optional<std::vector<std::shared_ptr<GameCharacter>>> curCharacters;

    // The live list, created empty first when there is none.
    std::vector<std::shared_ptr<GameCharacter>>& GetCurCharacters();
    // Appends the character unless the list already holds that very record.
    void AddCharacter(const std::shared_ptr<GameCharacter>& character);
    // Whether the record was there; false when the place has no list yet.
    bool RemoveCharacter(const std::shared_ptr<GameCharacter>& character);
