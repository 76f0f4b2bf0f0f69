#include "ExecSql.h"

#include <libpq-fe.h>
#include <sqlite3.h>

namespace {

bool IsUri(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::string RunPg(const std::string& db, const std::string& sql, std::string& error) {
    PGconn* conn = PQconnectdb(db.c_str());
    std::string value;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        PGresult* r = PQexec(conn, sql.c_str());
        const ExecStatusType s = PQresultStatus(r);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) error = PQresultErrorMessage(r);
        if (s == PGRES_TUPLES_OK && PQntuples(r) > 0) value = PQgetvalue(r, 0, 0);
        PQclear(r);
    }
    PQfinish(conn);
    return value;
}

std::string RunSqlite(const std::string& db, const std::string& sql, std::string& error) {
    sqlite3* conn = nullptr;
    std::string value;
    if (sqlite3_open(db.c_str(), &conn) != SQLITE_OK) {
        error = sqlite3_errmsg(conn);
    } else {
        char* message = nullptr;
        auto first = [](void* into, int columns, char** values, char**) {
            auto& text = *static_cast<std::string*>(into);
            if (text.empty() && columns > 0 && values[0] != nullptr) text = values[0];
            return 0;
        };
        if (sqlite3_exec(conn, sql.c_str(), first, &value, &message) != SQLITE_OK)
            error = message != nullptr ? message : "failed";
        sqlite3_free(message);
    }
    sqlite3_close(conn);
    return value;
}

}  // namespace

bool ExecSql(const std::string& db, const std::string& sql, std::string& error) {
    error.clear();
    (void)(IsUri(db) ? RunPg(db, sql, error) : RunSqlite(db, sql, error));
    return error.empty();
}

std::string QuerySql(const std::string& db, const std::string& sql, std::string& error) {
    error.clear();
    return IsUri(db) ? RunPg(db, sql, error) : RunSqlite(db, sql, error);
}
