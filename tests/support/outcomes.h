#pragma once

#include "expected.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>

// Passes when the work succeeded, else fails with the failure's text, so that
// a test expecting success says why it did not get it.
template <class T> testing::AssertionResult Succeeded(const Expected<T, QString>& outcome) {
    if (outcome)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << outcome.error().toStdString();
}

// The failure, or nothing when the work succeeded: one column of a table of
// cases for both.
template <class T, class E> std::optional<E> FailureOf(const Expected<T, E>& outcome) {
    if (outcome)
        return std::nullopt;
    return outcome.error();
}
