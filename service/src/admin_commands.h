#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace scores {

extern const char* const kAdminUsage;

// The host's maintenance commands, run beside a service that keeps serving:
//   backup --db FILE OUT, remove-name --db DB NAME, remove-score --db DB ID, list-scores --db DB NAME.
// nullopt when `arguments` name no such command; otherwise the program's exit status, with what
// was done said on `out` and what failed on `err`.
std::optional<int> runAdminCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err);

}  // namespace scores
