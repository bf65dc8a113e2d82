// A value or an error message that names the bad input.
#pragma once
#include <string>
#include <utility>
#include <variant>

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    // Both constructors are implicit, so a function can return either a plain T or MakeError(...)
    // directly.
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Check ok() first: on an error std::get throws std::bad_variant_access, as error() does on a
    // success.
    T& value() & { return std::get<0>(data_); }
    const T& value() const& { return std::get<0>(data_); }
    // Lets an expiring Result give up its value without a copy. The reference points into the
    // Result, so use it before that is gone.
    T&& value() && { return std::get<0>(std::move(data_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const { return std::get<1>(data_).message; }

private:
    std::variant<T, Error> data_;
};

// Result of an operation that yields nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty on success, where the general template would throw.
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

using Status = Result<void>;

inline Error MakeError(std::string message) { return Error{std::move(message)}; }
