#pragma once

// The SQL dialect of the server behind the current base address; callers
// that send SQL text to "/getReport" write it in this dialect.
enum class ConnectionType { remoteMysql, remoteSqlite };
