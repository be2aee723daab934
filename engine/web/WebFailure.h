// Why a web request failed, as a value the caller branches on; the error text beside it is for the log.
#pragma once

namespace Engine {

enum class WebFailure {
    None,        // still running, or succeeded
    NotAllowed,  // refused without traffic: the URL, a header, a redirect off the host, too many redirects
    Unreachable, // connection refused, host not found or not reachable
    TimeLimit,   // the request's time limit passed before the reply was complete
    HttpStatus,  // the server answered with a status of 400 or above
    TooLarge,    // the reply (a download: the whole file) went over the size cap
    Interrupted, // the connection ended before the whole reply arrived
    Transport,   // any other transport or protocol failure (TLS, a malformed reply)
    File,        // a download's file could not be written or put in place
    Cancelled,   // the caller aborted the request
};

constexpr const char* WebFailureName(WebFailure failure) {
    switch (failure) {
    case WebFailure::None:
        return "none";
    case WebFailure::NotAllowed:
        return "not allowed";
    case WebFailure::Unreachable:
        return "unreachable";
    case WebFailure::TimeLimit:
        return "time limit";
    case WebFailure::HttpStatus:
        return "HTTP status";
    case WebFailure::TooLarge:
        return "too large";
    case WebFailure::Interrupted:
        return "interrupted";
    case WebFailure::Transport:
        return "transport";
    case WebFailure::File:
        return "file";
    case WebFailure::Cancelled:
        return "cancelled";
    }
    return "unknown";
}

} // namespace Engine
