#pragma once
// Stored dates of a row beside their shown form, as older files or other programs leave them, for
// the tests of a save that keeps a date the clerk left alone: a date of no date form, a text, a
// year the fields refuse, a day that does not exist, one typed over, and a readable date whose
// shown form is an older one.
namespace vlt::test {

struct KeptDateCase {
    const char* stored;       // the date column as stored
    const char* storedShown;  // its ForShow column as stored
    const char* typed;        // what the clerk types over it (null: left alone)
    const char* date;         // the date column after the save
    const char* shown;        // its ForShow column after the save
};

inline constexpr KeptDateCase kKeptDateCases[] = {
    {"2024-04-19", "19/04/2024", nullptr, "2024-04-19", "19/04/2024"},
    {"abc", "abc", nullptr, "abc", "abc"},
    {"1899/05/10", "10/5/1899", nullptr, "1899/05/10", "10/5/1899"},
    {"2024/02/31", "", nullptr, "2024/02/31", ""},
    {"2024-04-19", "19/04/2024", "20042024", "2024/04/20", "20/04/2024"},
    {"2024/04/19", "19/4/2024", nullptr, "2024/04/19", "19/04/2024"},
};

}  // namespace vlt::test
