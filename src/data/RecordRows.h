#pragma once
// How the player record maps onto the rows of Tbl_Data_Int and Tbl_Data_Str: which field each
// row id holds, the flags stored inverted, and the text forms of the numbers.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/SaveDataRecord.h"

namespace RecordRows {

// Every integer row the record writes, as (id, value).
std::vector<std::pair<int, int>> IntRows(const SaveDataRecord& data);
// Sets the field of one integer row; an id that maps to no field changes nothing (answers false).
// Only the save model's load holds the StoredRows it takes (data/DiamondCount.h).
bool ApplyIntRow(SaveDataRecord& data, int id, int value, const StoredRows& from);

// Text rows 0 to 5; the logout time is the caller's (a save stores the current time).
std::vector<std::pair<int, std::optional<std::string>>> StrRows(const SaveDataRecord& data,
                                                                int64_t logoutTicks);
// Sets the field of one text row. A number that does not parse keeps the field's default,
// answers false and leaves the reason in *error.
bool ApplyStrRow(SaveDataRecord& data, int id, const std::optional<std::string>& text,
                 std::string* error);

// General decimal text with the given significant digits, as the record's numbers are stored.
std::string FormatGeneral(double value, int digits);

}  // namespace RecordRows
