#pragma once
// Save-data lists come back from drawings as the marks of block references, where anything may
// have changed them. Before a class takes a list it walks the items from the list's cursor with this
// check: every count is a whole decimal integer, not negative and no more than the items left; every
// number and point has the form its writer gives it; the list ends exactly where the counts say.
// A check that fails stays failed, so a class describes its whole list and asks once at the end.

#include "toolkit/KQTSaveData.h"

#include <string>
#include <string_view>
#include <vector>

class SaveDataCheck {
public:
    explicit SaveDataCheck(const KQTSaveData& data);

    // A count: a whole decimal integer from 0 to the number of items after it. Its value, or 0
    // once the check has failed.
    long long count();
    // A whole decimal integer (an int, short or flag item). Its value, or 0 once the check has
    // failed.
    long long integer();
    // One item per letter, in order: I a whole decimal integer, R a real read whole as a decimal
    // number, P a point or vector (three reals, each followed by the point separator), T a text.
    void forms(std::string_view letters);
    // `n` points.
    void points(long long n);
    // `n` texts, taken as they are.
    void texts(long long n);

    // Every item so far had its form.
    bool ok() const { return m_ok; }
    // Every item so far had its form and the list holds no more.
    bool complete() const;

private:
    // The item at the cursor, or null past the end (the check then fails); advances the cursor.
    const std::string* next();
    // The next item has the form of the letter.
    void form(char letter);

    const std::vector<std::string>& m_items;
    long long m_pos;
    bool m_ok;
};
