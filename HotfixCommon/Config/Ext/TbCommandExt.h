// Hand-written members of TbCommand, included inside the generated class.

    // A new list of the commands with IsGlobal above 0, in file order, filtered anew on each call.
    std::vector<RecordPtr> GetGlobalCommands() const;
