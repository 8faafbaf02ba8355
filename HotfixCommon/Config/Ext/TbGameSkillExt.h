// Hand-written members of TbGameSkill, included inside the generated class.

    // SkillType -> label shown on skill cards.
    static const std::map<int32_t, std::string>& SkillTypeName();
