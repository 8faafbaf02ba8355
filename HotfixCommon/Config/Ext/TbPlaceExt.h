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
    // Whether the road list holds a road between the two places, in either order.
    static bool HasRoad(int32_t a, int32_t b);

    // Reads a whole road file (see RoadFileName) and registers each road whose two places are not joined yet, so that
    // loading it again, or the world map registering the same roads, adds nothing twice. Returns
    // how many roads were added. A damaged file (cut short, trailing bytes, a road that joins a
    // place to itself or has no positive length) fails with a ConfigError naming the file and the
    // road, before any of its roads is registered.
    static int32_t AddRoads(ConfigByteBuffer& buffer);

    // After the game tables load: every character whose InitialPlace is a place of this table is
    // added there, in TbCharacter file order; characters of missing places are skipped.
    void PlaceInitialCharacters(const TbCharacter& characters);
