// The host's limits on extended data, counted in its own code page: a text of at most 255 bytes, an
// object's data of at most 16383 bytes, where an ASCII character is one byte and a Chinese one two.

#include "cad/BlockTable.h"
#include "cad/Database.h"
#include "cad/ObjectPtr.h"
#include "cad/SymbolTable.h"
#include "cad/entities/Line.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cad;

namespace {

// n times the text.
std::string repeat(const std::string& text, std::size_t n) {
    std::string result;
    for (std::size_t i = 0; i < n; ++i)
        result += text;
    return result;
}

const std::string kChinese = "配"; // two bytes in the host's code page, three in UTF-8

struct LimitCase {
    const char* name;
    std::vector<std::string> texts; // the data items of one application's group
    Status expected;
};

void PrintTo(const LimitCase& limit, std::ostream* out) {
    *out << limit.name;
}

// Each item costs its group code (2), its bytes and a terminator (1); the group's name item "APP1"
// costs 7. So 80 items of 200 bytes and one of 133 fill 16383 exactly.
std::vector<std::string> fullObject(const std::string& twoHundredBytes, std::size_t lastItemBytes) {
    std::vector<std::string> texts(80, twoHundredBytes);
    texts.push_back(std::string(lastItemBytes, 'z'));
    return texts;
}

const std::vector<LimitCase>& limitCases() {
    static const std::vector<LimitCase> cases = {
        {"AsciiTextAtTheLimit", {std::string(255, 'x')}, Status::Ok},
        {"AsciiTextOverTheLimit", {std::string(256, 'x')}, Status::XDataSizeExceeded},
        {"ChineseTextOf86Characters", {repeat(kChinese, 86)}, Status::Ok},
        {"ChineseTextAtTheLimit", {repeat(kChinese, 127) + "x"}, Status::Ok},
        {"ChineseTextOverTheLimit", {repeat(kChinese, 128)}, Status::XDataSizeExceeded},
        {"AsciiObjectAtTheLimit", fullObject(std::string(200, 'y'), 133), Status::Ok},
        {"AsciiObjectOverTheLimit", fullObject(std::string(200, 'y'), 134), Status::XDataSizeExceeded},
        {"ChineseObjectAtTheLimit", fullObject(repeat(kChinese, 100), 133), Status::Ok},
        {"ChineseObjectOverTheLimit", fullObject(repeat(kChinese, 100), 134), Status::XDataSizeExceeded},
    };
    return cases;
}

class XDataLimits : public ::testing::TestWithParam<LimitCase> {
protected:
    XDataLimits() {
        testsupport::addRegApp(db, "APP1");
        entity = testsupport::addEntity(db, new Line);
    }

    Database db;
    ObjectId entity;
};

TEST_P(XDataLimits, TextsThatFitTheHostAreKeptAndOthersRefusedWithNothingChanged) {
    ResBufPtr group(buildRbChain({{dxf::kRegAppName, std::string("APP1")}}));
    for (const std::string& text : GetParam().texts)
        lastRb(group.get())->rbnext = buildRbChain({{dxf::kXdAsciiString, text}});
    ResBufPtr old(
        buildRbChain({{dxf::kRegAppName, std::string("APP1")}, {dxf::kXdAsciiString, std::string("old")}}));

    ObjectPtr<Line> line(entity, OpenMode::ForWrite);
    ASSERT_EQ(line->setXData(old.get()), Status::Ok);
    EXPECT_EQ(line->setXData(group.get()), GetParam().expected);
    ResBufPtr stored(line->xData("APP1"));
    EXPECT_TRUE(rbChainsEqual(stored.get(), GetParam().expected == Status::Ok ? group.get() : old.get()));
}

INSTANTIATE_TEST_SUITE_P(Texts, XDataLimits, ::testing::ValuesIn(limitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
