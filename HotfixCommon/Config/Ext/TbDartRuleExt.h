// Hand-written members of TbDartRule, included inside the generated class.

    static const std::map<int32_t, std::string>& DartTypeNameDic();
    // The label of a DartType, empty for a value without one.
    static std::string DartTypeName(int32_t dartType);
