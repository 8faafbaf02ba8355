// Hand-written members of TbCharacterGenRule, included inside the generated class.

    // Weighted draw of a generation rule: a float from 0 to the sum of Probability (both ends
    // included), then the first candidate, in order, whose running sum exceeds it; the first
    // candidate when none does; null for an empty list.
    static RecordPtr DrawRule(const std::vector<RecordPtr>& candidates, Platform::Core::IRandom& random);
