#pragma once

#include <string_view>

#include "platform/ObjectStore.hpp"

namespace voxtrench::fuzz {

// What every answer of a ranking store holds to, whatever it read. A failure says why in a short
// line of text, for the log; a find's rows are rows the ranking screen can show, no more than it
// asked for.
void CheckError(std::string_view error);
void CheckFound(const QueryRequest& found, const CloudQuery& query);

}  // namespace voxtrench::fuzz
