// The "%%" codes of texts: single-line texts, attributes and multi-line texts draw and measure the
// characters the codes stand for, and keep their contents as written.

#include "cad/ObjectPtr.h"
#include "cad/ResBuf.h"
#include "cad/entities/AttributeReference.h"
#include "cad/entities/EntityListAccess.h"
#include "cad/entities/MText.h"
#include "cad/entities/MTextFragments.h"
#include "cad/entities/Text.h"
#include "cad/graphics/GraphicsRecorder.h"
#include "shared/TextMetrics.h"
#include "testing/Drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace cad;

constexpr double kHeight = 2;

struct ShownCase {
    const char* written;
    const char* shown;
};

const ShownCase kCases[] = {
    {"%%c20", "\u00d820"},
    {"%%C20", "\u00d820"},
    {"45%%d", "45\u00b0"},
    {"45%%D", "45\u00b0"},
    {"%%p0.5", "\u00b10.5"},
    {"%%P0.5", "\u00b10.5"},
    {"100%%%", "100%"},
    {"%%uUNDER%%u %%Oover%%o", "UNDER over"},
    {"50%", "50%"},
    {"ends with %%", "ends with %%"},
    {"%%x and %%9", "%%x and %%9"},
    {"%%176", "\u00b0"},
    {"%%0651", "A1"},
    {"%%12a", "%%12a"},
    {"%%007", "%%007"},
    {"%%c20%%p0.1 %%d%%%c", "\u00d820\u00b10.1 \u00b0%c"},
};

// A text kind made with the written contents, and how its stored contents read back.
struct Kind {
    const char* name;
    std::function<Entity*(const std::string&)> make;
    std::function<std::string(ObjectId)> contents;
};

const Kind kKinds[] = {
    {"TEXT",
     [](const std::string& written) {
         return new Text({1, 1, 0}, written, kHeight);
     },
     [](ObjectId id) { return ObjectPtr<Text>(id, OpenMode::ForRead)->textString(); }},
    {"ATTRIB",
     [](const std::string& written) {
         return new AttributeReference({1, 1, 0}, written, "TAG", kHeight);
     },
     [](ObjectId id) { return ObjectPtr<AttributeReference>(id, OpenMode::ForRead)->textString(); }},
    {"MTEXT",
     [](const std::string& written) {
         auto* mtext = new MText;
         mtext->setLocation({1, 1, 0});
         mtext->setTextHeight(kHeight);
         mtext->setContents(written);
         return mtext;
     },
     [](ObjectId id) { return ObjectPtr<MText>(id, OpenMode::ForRead)->contents(); }},
};

// The text of the group that holds the contents in the entity's list.
std::string listedContents(ObjectId id) {
    ResBufPtr list(entityListOf(id));
    for (const ResBuf* item = list.get(); item; item = item->rbnext)
        if (item->restype == dxf::kText)
            return item->resval.rstring;
    return "(none)";
}

class SpecialCharacters : public testsupport::WorkingDrawing {};

TEST_F(SpecialCharacters, TextsDrawAndMeasureWhatTheCodesStandForAndKeepThemAsWritten) {
    for (const Kind& kind : kKinds) {
        for (const ShownCase& c : kCases) {
            SCOPED_TRACE(std::string(kind.name) + " " + c.written);
            const ObjectId id = add(kind.make(c.written));
            ObjectPtr<Entity> entity(id, OpenMode::ForRead);
            ASSERT_TRUE(entity);
            GraphicsRecorder recorder;
            entity->worldDraw(&recorder);
            ASSERT_EQ(recorder.graphics().size(), 1u);
            EXPECT_EQ(recorder.graphics()[0].text.text, c.shown);

            geom::Extents3d box;
            ASSERT_EQ(entity->getGeomExtents(box), Status::Ok);
            EXPECT_DOUBLE_EQ(box.maxPoint.x - box.minPoint.x,
                             shared::textExtentsModel(c.shown, kHeight, 1).width);
            entity->close();

            EXPECT_EQ(kind.contents(id), c.written);
            EXPECT_EQ(listedContents(id), c.written);
        }
    }
}

// Exploded, the runs keep their codes (the single-line texts show them) and stand side by side as
// wide as what they show.
TEST(SpecialCharacterFragments, KeepTheCodesAndAdvanceByWhatTheyShow) {
    MText mtext;
    mtext.setTextHeight(1);
    mtext.setContents("%%c{\\H2;20}%%p");
    const std::vector<MTextFragment> fragments = explodeFragments(mtext);
    ASSERT_EQ(fragments.size(), 3u);
    EXPECT_EQ(fragments[0].text, "%%c");
    EXPECT_DOUBLE_EQ(fragments[1].location.x, 1);
    EXPECT_EQ(fragments[2].text, "%%p");
    EXPECT_DOUBLE_EQ(fragments[2].location.x, 5);
}

} // namespace
