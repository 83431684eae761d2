#pragma once
// CKQStr: static helpers for texts and string arrays: searching and de-duplicating arrays, numbers
// inside texts, spreadsheet column letters, splitting, GUID texts, and the natural order of texts
// that hold numbers. Texts are UTF-8; character tests work on single bytes, and a digit is one of
// the bytes "0" to "9".

#include "cad/Vocabulary.h"

#include <string>
#include <vector>

class CKQStr {
public:
    CKQStr() = delete;

    // Number texts and arrays (CKQStr.cpp).

    // The text as an unsigned number in the base (2 to 16; digits 0-9, a-f or A-F); -1 for a byte
    // that is no digit of the base, for any byte when the base is outside 2 to 16, and for a value
    // beyond the range of long. The empty text gives 0.
    static long StrToData(const std::string& text, int base);
    // 1 when any byte of the text is 0x80 or above.
    static int HasChinese(const std::string& text);
    // The index of the first element equal to the text (exact when the flag is non-zero, else with
    // both upper-cased); -1 when there is none, or the text or the array is empty.
    static int FindStrInStrArr(const cad::StringArray& items, const std::string& text, int exact);
    // Removes the element FindStrInStrArr finds.
    static void RemoveStr(cad::StringArray& items, const std::string& text, int exact);
    // Keeps the first of repeated elements, in order (repeats found ignoring letter case when the
    // flag is non-zero); the new size.
    static int RemoveSameStr(cad::StringArray& items, int ignoreCase);
    // Spreadsheet column number of a column name, 1 to 256 ("A" 1, "IV" 256; the empty text 1).
    static int ExcelColNameToNo(const std::string& name);
    // Spreadsheet column name of a column number clamped to 1 to 256.
    static std::string ExcelColNoToName(int column);
    // The number in the text, read from its digits, points and minus signs only.
    static double strgetdouble(const std::string& text);
    // The value with six decimals, trailing zeros and then a trailing point removed ("2.5", "3").
    static std::string FormatDouble(double value);
    // Appends the trimmed pieces of the trimmed text between separators (a final separator adds no
    // empty piece); the array's new size.
    static int SplitStrBySymbol(cad::StringArray& items, const std::string& text,
                                const std::string& separator);
    // 1 when the trimmed text is a decimal number with optional sign, point and signed exponent,
    // and then stores its value; else 0 and the value is left as it was.
    static int IsDigitFactor(double& value, const std::string& text);
    // 1 when the text has only digits and points; a one-byte text must be a digit.
    static int IsDigit(const std::string& text);
    // A new GUID as "{XXXXXXXX-XXXX-xxxx-XXXX-XXXXXXXXXXXX}", or "{NULL}".
    static std::string CreateNewGuid();

    // Natural order and numbered texts (CKQStrNatural.cpp).

    // Takes the first number piece (digits and points) or text piece off the text and returns it.
    static std::string SplitOne(std::string& text);
    // Splits the trimmed text into a leading (else trailing) number and the rest; 1 when it found
    // one. The empty text gives 0 and changes nothing.
    static int SplitStrInTwoPart(std::string& rest, std::string& number, const std::string& text);
    // Appends the text's alternating text and number pieces; 1 when something was appended.
    static int SplitStrToArray(cad::StringArray& items, const char* text);
    // 1 when a sorts before b, -1 after, 0 equal: numbers inside count by value and come before text,
    // text pieces are ordered by their GBK bytes, empty texts last. Flag 0 ignores letter case.
    static int CompareTowStr(const std::string& a, const std::string& b, int exact);
    // Ascending natural order, ignoring letter case.
    static void SortStrArray(cad::StringArray& items);
    // By the text before a trailing number, then by that number; ascending when the flag is
    // non-zero.
    static void SortStrArrByEndDigit(cad::StringArray& items, int ascending);
    // Adds the amount to the number that ends the text; a non-zero flag keeps its width.
    static std::string IncreaseStrDigit(const std::string& text, double amount, int keepWidth);
};

// Every text followed by "####***####".
std::string FKQCStrArr2str(const std::vector<std::string>& items);
// The pieces of a text joined by FKQCStrArr2str.
std::vector<std::string> str2FKQCStrArr(const std::string& text);
