#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

// The part of C++23's std::expected that the program uses, spelled as the
// standard spells it (has_value, value, error), so that moving to C++23 means
// only replacing Expected and Unexpected by std::expected and std::unexpected.

// A failure on its way into an Expected.
template <class E> class Unexpected {
public:
    explicit Unexpected(E error) : error_(std::move(error)) {}

    const E& error() const& { return error_; }
    E&& error() && { return std::move(error_); }

private:
    E error_;
};

template <class E> Unexpected(E) -> Unexpected<E>;

template <class T, class E> class Expected;

// What makes the value of an Expected<T, E>: anything T is made of, except
// another such Expected, which is copied.
template <class U, class T, class E>
concept ExpectedValue =
    !std::is_same_v<std::remove_cvref_t<U>, Expected<T, E>> && std::is_constructible_v<T, U>;

// A value of T, or the failure E that kept it from being made.
template <class T, class E> class Expected {
public:
    Expected() requires std::is_default_constructible_v<T> : state_(std::in_place_index<0>) {}

    template <ExpectedValue<T, E> U = T>
    Expected(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}

    // Indexed, not typed: T and E may be the same type, as two texts are.
    template <class G>
    Expected(const Unexpected<G>& failure) : state_(std::in_place_index<1>, failure.error()) {}
    template <class G>
    Expected(Unexpected<G>&& failure)
        : state_(std::in_place_index<1>, std::move(failure).error()) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // Asked of a failure, these throw rather than read what is not there.
    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const E& error() const& { return std::get<1>(state_); }
    E&& error() && { return std::get<1>(std::move(state_)); }

    template <class U> T value_or(U&& otherwise) const& {
        return has_value() ? value() : static_cast<T>(std::forward<U>(otherwise));
    }

private:
    std::variant<T, E> state_;
};

// Work that gives nothing but may fail.
template <class E> class Expected<void, E> {
public:
    Expected() = default;

    template <class G>
    Expected(const Unexpected<G>& failure) : error_(std::in_place, failure.error()) {}
    template <class G>
    Expected(Unexpected<G>&& failure) : error_(std::in_place, std::move(failure).error()) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }

    void value() const {
        if (error_)
            throw std::bad_optional_access();
    }

    const E& error() const& { return error_.value(); }
    E&& error() && { return std::move(error_).value(); }

    // Alike when both succeeded, or both failed alike.
    friend bool operator==(const Expected& a, const Expected& b) { return a.error_ == b.error_; }

private:
    std::optional<E> error_;
};
