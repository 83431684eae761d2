#pragma once
// Geometry values compared as the drawing code compares them, by `isEqualTo` within a tolerance, as
// a gMock matcher: `EXPECT_THAT(point, IsNear({1, 2, 0}))` shows both values (as GeomPrinting.h
// prints them) and how far apart they lie when they differ, where
// `EXPECT_TRUE(point.isEqualTo({1, 2, 0}))` could only say false.

#include "geom/Tolerance.h"

#include <gmock/gmock.h>

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <type_traits>
#include <utility>

namespace testsupport {

// Matches a value equal to the expected one by `actual.isEqualTo(expected[, tolerance])`; without a
// tolerance, the comparison's own default (the global tolerance as it is when the value is matched).
template <class Value> class EqualWithinTolerance : public ::testing::MatcherInterface<const Value&> {
public:
    EqualWithinTolerance(Value expected, std::optional<geom::Tolerance> tolerance)
        : m_expected(std::move(expected)), m_tolerance(tolerance) {}

    bool MatchAndExplain(const Value& actual, ::testing::MatchResultListener* listener) const override {
        if constexpr (requires { (actual - m_expected).length(); })
            *listener << "which lies " << ::testing::PrintToString((actual - m_expected).length())
                      << " from it";
        return m_tolerance ? actual.isEqualTo(m_expected, *m_tolerance) : actual.isEqualTo(m_expected);
    }
    void DescribeTo(std::ostream* os) const override { describe(os, "is"); }
    void DescribeNegationTo(std::ostream* os) const override { describe(os, "is not"); }

private:
    void describe(std::ostream* os, const char* relation) const {
        const geom::Tolerance tolerance = m_tolerance.value_or(geom::Tolerance::global());
        *os << relation << " within the tolerance (point " << tolerance.equalPoint << ", vector "
            << tolerance.equalVector << ") of " << ::testing::PrintToString(m_expected);
    }

    Value m_expected;
    std::optional<geom::Tolerance> m_tolerance;
};

// The numbers of a braced expected value, `IsNear({1, 2, 0})`.
template <class T> constexpr bool kIsNumbers = false;
template <std::size_t N> constexpr bool kIsNumbers<std::array<double, N>> = true;

// What `IsNear` makes: a matcher of any geometry value the expected one converts to, as the
// argument of `isEqualTo` does. Numbers alone (`IsNear({1, 2, 0})`) make a value of the type
// matched, as a braced argument of `isEqualTo` does, and only where that type takes so many.
template <class Expected> class IsNearMatcher {
public:
    IsNearMatcher(Expected expected, std::optional<geom::Tolerance> tolerance)
        : m_expected(std::move(expected)), m_tolerance(tolerance) {}

    template <class T> operator ::testing::Matcher<T>() const {
        using Value = std::remove_cvref_t<T>;
        return ::testing::Matcher<T>(new EqualWithinTolerance<Value>(expectedAs<Value>(), m_tolerance));
    }

private:
    template <class Value> Value expectedAs() const {
        if constexpr (kIsNumbers<Expected>)
            return [this]<std::size_t... I>(std::index_sequence<I...>) {
                return Value{m_expected[I]...};
            }
        (std::make_index_sequence<std::tuple_size_v<Expected>>{});
        else return m_expected;
    }

    Expected m_expected;
    std::optional<geom::Tolerance> m_tolerance;
};

template <class Expected> IsNearMatcher<Expected> IsNear(const Expected& expected) {
    return {expected, std::nullopt};
}
template <class Expected>
IsNearMatcher<Expected> IsNear(const Expected& expected, const geom::Tolerance& tolerance) {
    return {expected, tolerance};
}
template <std::size_t N> IsNearMatcher<std::array<double, N>> IsNear(const double (&numbers)[N]) {
    return {std::to_array(numbers), std::nullopt};
}
template <std::size_t N>
IsNearMatcher<std::array<double, N>> IsNear(const double (&numbers)[N], const geom::Tolerance& tolerance) {
    return {std::to_array(numbers), tolerance};
}

} // namespace testsupport
