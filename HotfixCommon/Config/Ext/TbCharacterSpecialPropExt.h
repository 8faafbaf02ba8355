// Hand-written members of TbCharacterSpecialProp, included inside the generated class.

    // `count` weighted draws of talents without repetition, in table order; none when `count` is 0
    // or less. Each draw is a float from 0 to the current total; drawn talents are skipped without
    // adding their weight; the first whose running sum reaches the draw is taken and the total
    // shrinks by its weight. The draws stop when no talent is left, so asking for more talents
    // than exist gives every talent once.
    std::optional<std::vector<RecordPtr>> DrawSpecialProps(int32_t count, Platform::Core::IRandom& random) const;
