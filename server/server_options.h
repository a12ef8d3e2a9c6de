// The command line of morvandel-compare-server:
//   morvandel-compare-server --db FILE|postgresql://USER@HOST:PORT/DB
//                            [--port N] [--bind ADDR] [--workers N]
#pragma once

#include <optional>
#include <string>

namespace compare {

inline constexpr int kDefaultPort = 8723;
inline constexpr int kDefaultWorkers = 8;

struct ServerOptions {
  std::string database;
  int port = kDefaultPort;  // 0: any free port, printed at start
  std::string bindAddress = "127.0.0.1";
  // Threads that answer requests, and so at most this many database
  // connections.
  int workers = kDefaultWorkers;
};

struct ServerCommandLine {
  // Set when the server is to run.
  std::optional<ServerOptions> options;
  // Without options: 0 after --help (text is the help), 2 for a bad command
  // line (text is a one-line message).
  int exitCode = 0;
  std::string text;
};

ServerCommandLine ParseServerCommandLine(int argc, const char* const* argv);

// The database location as it may be printed: a password in a PostgreSQL
// address ("postgresql://USER:SECRET@HOST/DB") is left out.
std::string PrintableLocation(const std::string& location);

}  // namespace compare
