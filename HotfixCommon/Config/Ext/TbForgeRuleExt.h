// Hand-written members of TbForgeRule, included inside the generated class.

    // ForgeType -> label of the making form; Weapon has none on purpose (weapon forging is opened
    // with its type already set).
    static const std::map<int32_t, std::string>& ForgeTypeName();
