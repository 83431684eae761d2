// kqmc: the source's layer, colour, line type and line weight go to each target picked after it;
// a wrong kind is refused and asked again, the source picked again changes nothing, a failed pick
// ends the command.

#include "VossikFixture.h"

#include "app/tools/PropertyMatch.h"

#include "testing/Input.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "cad/entities/MText.h"
#include "cad/entities/Text.h"
#include "shared/CommandLine.h"

#include <string>

namespace {

// The four properties passed from source to target; the defaulted == compares all of them, so a
// test fails if any one differs.
struct Properties {
    std::string layer;
    int colour = 0;
    std::string linetype;
    int lineWeight = 0;
    bool operator==(const Properties&) const = default;
};

// Lets gtest print both sides when an EXPECT_EQ on Properties fails.
std::ostream& operator<<(std::ostream& out, const Properties& p) {
    return out << p.layer << " " << p.colour << " " << p.linetype << " " << p.lineWeight;
}

class PropertyMatch : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        newDrawingWith({{.name = "S"}, {.name = "T"}});
        // The source's linetype has to exist in the drawing before an entity can be given it.
        testsupport::addLinetype(db(), "DASHED", {5, -2});
    }

    cad::Database& db() { return *cad::DocumentManager::instance().workingDatabase(); }

    cad::ObjectId add(cad::Entity* entity, const Properties& p) {
        entity->setLayer(testsupport::layerId(p.layer));
        entity->setColorIndex(p.colour);
        entity->setLinetype(p.linetype);
        entity->setLineWeight(p.lineWeight);
        return testsupport::addEntity(db(), entity);
    }

    static Properties of(cad::ObjectId id) {
        cad::ObjectPtr<cad::Entity> entity(id, cad::OpenMode::ForRead);
        return {entity->layer(), entity->colorIndex(), entity->linetype(), entity->lineWeight()};
    }

    // A pick is fed as "#" followed by the entity's handle text and a newline.
    static std::string pick(cad::ObjectId id) { return "#" + id.handle().text() + "\n"; }
};

TEST_F(PropertyMatch, EachTargetTakesTheSourcesPropertiesUntilAPickFails) {
    const Properties source{"S", 3, "DASHED", 50};
    const Properties other{"T", 5, "Continuous", 13};
    const cad::ObjectId from = add(new cad::Text({0, 0, 0}, "FROM"), source);
    const cad::ObjectId text = add(new cad::Text({0, 100, 0}, "TO"), other);
    auto* paragraph = new cad::MText;
    paragraph->setLocation({0, 200, 0});
    paragraph->setContents("TO");
    const cad::ObjectId mtext = add(paragraph, other);
    const cad::ObjectId line = add(new cad::Line({0, 300, 0}, {100, 300, 0}), other);

    // In order: the source, a text that is taken, a line that is refused and asked for again, the
    // source again, an mtext that is taken, then a cancel that ends the command before the last
    // pick.
    testsupport::feed(pick(from) + pick(text) + pick(line) + pick(from) + pick(mtext) + "*cancel*\n" +
                      pick(line));
    kqmc();

    EXPECT_EQ(of(text), source);
    EXPECT_EQ(of(mtext), source);
    EXPECT_EQ(of(line), other) << "a line is no kind the command takes";
    EXPECT_EQ(of(from), source);
    const std::string& said = shared::CommandLine::instance().transcript();
    EXPECT_NE(said.find("\n请选择源对象"), std::string::npos);
    EXPECT_NE(said.find("\n选择不正确！"), std::string::npos);
    // The source picked again asks for the next target: three targets taken, the line asked again.
    std::size_t asked = 0;
    for (std::size_t at = said.find("\n请选择目标对象"); at != std::string::npos;
         at = said.find("\n请选择目标对象", at + 1))
        ++asked;
    // The target prompt appears after the source, after the text, after the refused line, after
    // the repeated source and after the mtext: five times.
    EXPECT_EQ(asked, 5u);
    // The pick fed after the cancel must still be waiting, which shows the cancel ended the
    // command.
    EXPECT_NE(shared::InputQueue::instance().peek(), nullptr) << "the pick after the cancel is left";
    testsupport::expectResourcesBalanced();
}

} // namespace
