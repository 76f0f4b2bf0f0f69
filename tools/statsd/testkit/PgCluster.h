#pragma once
// A throwaway PostgreSQL server for tests and load runs: initdb into a fresh folder under the system temp
// folder, started on a free loopback port with pg_ctl, stopped and removed on destruction. The server
// refuses to run as root, so under root the server's own programs run as the unprivileged user "nobody".
#include <filesystem>
#include <string>
#include <vector>

// A loopback TCP port free at the moment of asking (0 when none could be had), for a test server to listen on.
[[nodiscard]] int FreeLoopbackPort();

class PgCluster {
public:
    struct Options {
        bool durable = false;  // = false: fsync off: the tests kill statsd, never the machine
    };

    // The folder of initdb, pg_ctl and postgres; empty when PostgreSQL's server is not installed.
    [[nodiscard]] static std::filesystem::path FindServerBinaries();

    explicit PgCluster(Options options);
    PgCluster() : PgCluster(Options{}) {}
    ~PgCluster();                          // Stop, then removes the folder
    PgCluster(const PgCluster&) = delete;  // owns a running server
    PgCluster& operator=(const PgCluster&) = delete;

    [[nodiscard]] bool Running() const { return running_; }
    [[nodiscard]] const std::string& Error() const { return error_; }  // why it did not start
    [[nodiscard]] std::string Uri() const;                             // postgresql://tintmaze@127.0.0.1:PORT/postgres
    [[nodiscard]] int Port() const { return port_; }

    [[nodiscard]] bool Start();  // again after Stop, on the same port and data
    bool Stop();                 // fast shutdown: open connections are cut

private:
    [[nodiscard]] bool Run(const std::vector<std::string>& command, const std::string& logName);

    std::filesystem::path bin_;
    std::filesystem::path dir_;  // data, socket and logs, owned by the user the server runs as
    Options options_;
    int port_ = 0;
    bool running_ = false;
    std::string error_;
};
