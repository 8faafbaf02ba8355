// Hand-written members of TbPlace, included inside the generated class: place lookups, the
// process-wide road list and the placing of the fixed characters.

    // The first record in file order whose PlaceType is `type`, or null.
    RecordPtr FirstPlaceOfType(PlaceType type) const;
    // A new list of the records whose Parent is `placeID`, in file order (the name is spelled so).
    std::vector<RecordPtr> FinsSubPlaces(int32_t placeID) const;

    // The roads the world map registers; lives for the process, never emptied. Main thread only.
    static std::vector<GamePlaceRoad>& Roads();
    // Appends without any check: repeated registrations add repeated roads, which change no route.
    static void AddRoad(const GamePlaceRoad& road);

    // After the game tables load: every character whose InitialPlace is a place of this table is
    // added there, in TbCharacter file order; characters of missing places are skipped.
    void PlaceInitialCharacters(const TbCharacter& characters);
