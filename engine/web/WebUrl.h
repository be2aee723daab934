// The checks every request URL passes before any traffic: parsed by libcurl itself, https anywhere, plain
// http only to loopback.
#pragma once

#include <string>

namespace Engine {

struct UrlParts {
    std::string scheme; // lower case
    std::string host;   // lower case
    std::string port;   // the scheme's default when the URL names none
};

// Parses with libcurl's own URL parser, so what is checked is exactly what libcurl will connect to.
bool ParseUrl(const std::string& url, UrlParts& parts, std::string& error);

// https anywhere; plain http only to loopback hosts; nothing else.
bool AllowedTarget(const UrlParts& parts, std::string& error);

// True for the hosts plain http may reach: 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(const std::string& host);

} // namespace Engine
