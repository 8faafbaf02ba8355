// Hand-written members of GameItem, included inside the generated class after __ID__ (so no
// include guard): the saved form of forged items and the forged-item constructor.

    // Saved description of a forged item; null for the items of the file.
    std::shared_ptr<GameForgeJson> ForgeJson;

    using EffectResolver = std::function<std::string(const std::string&)>;

    // A forged item: `id`, the template's kind, sub-kind, damage type, quality, name, description,
    // wealth and stack count, never a template itself, no forging expression, and the effect text
    // the resolver makes of the template's Effect. Fails with MissingKeyError without a template.
    GameItem(int32_t id, const std::shared_ptr<const GameItem>& templateItem, const EffectResolver& effectResolver);

    // Id and EffectDescription in a new saved form (its TemplateId stays 0).
    std::shared_ptr<GameForgeJson> ToJson() const;
