// The failures of reading a table file and of looking records up. Each kind is its own type so the
// loader can tell a damaged file (serialization, overflow, duplicate key) from a missing record.
#pragma once

#include <stdexcept>
#include <string>

namespace cfg {

// Base of every configuration failure; the message names the file and what is wrong.
class ConfigError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A read that would pass the end of the data (file cut short, length larger than the data, empty file).
class SerializationError : public ConfigError
{
public:
    using ConfigError::ConfigError;
};

// An int list whose count has its top bit set: a list of negative length cannot be made.
class OverflowError : public ConfigError
{
public:
    using ConfigError::ConfigError;
};

// A second record with a key the table already holds.
class DuplicateKeyError : public ConfigError
{
public:
    using ConfigError::ConfigError;
};

// Get or the indexer asked for a key no record has.
class MissingKeyError : public ConfigError
{
public:
    using ConfigError::ConfigError;
};

// A reader made from no data, or a table given no reader.
class MissingDataError : public ConfigError
{
public:
    using ConfigError::ConfigError;
};

} // namespace cfg
