#pragma once
// Runs fixed SQL text on a statsd database (a SQLite file or a postgresql:// URI), for tests that lay out a
// database by hand. Never for text from outside: nothing is bound or quoted here.
#include <string>

[[nodiscard]] bool ExecSql(const std::string& db, const std::string& sql, std::string& error);
// The first column of the first row of a query, or empty with error set.
[[nodiscard]] std::string QuerySql(const std::string& db, const std::string& sql, std::string& error);
