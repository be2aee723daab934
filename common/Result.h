// A value or an error text: what I/O, parsing and decoding return so the caller decides what the player sees.
// It is the tree's one way to report a failure across a module's edge, in the game and in the server alike;
// an exception is thrown only where the same module catches it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace Common {

struct Error {
    std::string message;
};

template <class T> class Result {
public:
    Result(T value) : value(std::move(value)) {}
    Result(Error error) : error(std::move(error.message)) {}

    static Result Fail(std::string message) { return Result(Error{std::move(message)}); }

    bool Ok() const { return value.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Reading the value of a failed result is a programming error, reported with the failure's text.
    T& Value() {
        if (!value)
            throw std::logic_error("Result has no value: " + error);
        return *value;
    }
    const T& Value() const {
        if (!value)
            throw std::logic_error("Result has no value: " + error);
        return *value;
    }
    T ValueOr(T fallback) const { return value ? *value : std::move(fallback); }
    T* operator->() { return &Value(); }
    const T* operator->() const { return &Value(); }
    T& operator*() { return Value(); }
    const T& operator*() const { return Value(); }

    const std::string& ErrorText() const { return error; }

private:
    std::optional<T> value;
    std::string error;
};

// For operations that give nothing back but may fail.
template <> class Result<void> {
public:
    Result() = default;
    Result(Error error) : failed(true), error(std::move(error.message)) {}

    static Result Fail(std::string message) { return Result(Error{std::move(message)}); }

    bool Ok() const { return !failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& ErrorText() const { return error; }

private:
    bool failed = false;
    std::string error;
};

} // namespace Common
