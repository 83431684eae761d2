// The count filter: references grouped by block name and layer, groups dropped by hand and their
// names ignored in the drawing from then on, anonymous blocks dropped, groups sorted by layer with
// their own pictures, and what the caller gets back on "确定" and "取消".

#include "VossikFixture.h"

#include "app/blocks/IgnoreTable.h"
#include "app/core/VossikResources.h"
#include "app/counting/CountFilterDialog.h"

#include "services/FGridDataSet.h"
#include "toolkit/KQGridARX.h"

#include "cad/ObjectPtr.h"
#include "cad/entities/BlockReference.h"
#include "cad/entities/Line.h"
#include "os/Resources.h"
#include "testing/Input.h"

#include <string>
#include <vector>

namespace {

cad::Database& drawing() {
    return *cad::DocumentManager::instance().workingDatabase();
}

// The dialog with what its grid showed when it closed: a row's name, count, layer and picture.
class ShownFilter : public DLGSSGet {
public:
    using DLGSSGet::DLGSSGet;
    std::vector<std::string> rows;

protected:
    void onOK() override {
        record();
        DLGSSGet::onOK();
    }
    void onCancel() override {
        record();
        DLGSSGet::onCancel();
    }

private:
    void record() {
        auto* grid = dynamic_cast<ui::Grid*>(child(kGrid));
        for (int row = 1; grid && row < grid->rowCount(); ++row)
            rows.push_back(FGridDataSet::GetStr(grid, row, Name) + "|" +
                           FGridDataSet::GetStr(grid, row, Count) + "|" +
                           FGridDataSet::GetStr(grid, row, Layer) + "|" +
                           std::to_string(grid->getItemImage(row, Picture)));
    }
};

// Runs the dialog on the ids with the script; the rows it showed at the end and the ids it kept.
struct FilterRun {
    int result = 0;
    std::vector<std::string> rows;
    cad::ObjectIdArray kept;
};

FilterRun runFilter(const cad::ObjectIdArray& ids, const std::string& script) {
    const os::ResourceScope resources(VossikResourcesWith(DLGSSGet::kTemplateId, &countFilterDialogTemplate));
    testsupport::feed(script);
    ShownFilter dialog(ids);
    FilterRun run;
    run.result = dialog.doModal();
    run.rows = dialog.rows;
    run.kept = dialog.m_ids;
    return run;
}

class CountFilter : public testsupport::VossikHost {
protected:
    void SetUp() override {
        VossikHost::SetUp();
        // The layer table's order: "0", "L2", "L1".
        newDrawingWith({{"L2"}, {"L1"}});
        for (const char* name : {"X", "Y", "*U1", "*U2"})
            blocks.push_back(testsupport::addBlock(drawing(), name, {new cad::Line({0, 0, 0}, {1, 0, 0})}));
    }
    cad::ObjectId reference(int block, const std::string& layer) {
        const cad::ObjectId id = testsupport::addEntity(
            drawing(), new cad::BlockReference({0, 0, 0}, blocks[static_cast<std::size_t>(block)]));
        cad::ObjectPtr<cad::Entity>(id, cad::OpenMode::ForWrite)->setLayer(layer);
        return id;
    }
    static cad::StringArray ignored() {
        cad::StringArray names;
        KQGridARX::open(kIgnoreTable, names);
        return names;
    }
    std::vector<cad::ObjectId> blocks;
};

enum { X, Y, U1, U2 };

TEST_F(CountFilter, GroupsByNameAndLayerAndSortsByTheLayerTableWithTheirOwnPictures) {
    const cad::ObjectIdArray ids{reference(X, "L1"), reference(X, "L2"), reference(Y, "L1"),
                                 reference(X, "L1")};
    // Each group shows its picture, the placeholder added once per group in group order.
    EXPECT_EQ(runFilter(ids, "@dlg ok click\n").rows,
              (std::vector<std::string>{"X|2|L1|0", "X|1|L2|1", "Y|1|L1|2"}));
    const FilterRun sorted = runFilter(ids, "@dlg 237 click\n@dlg ok click\n");
    EXPECT_EQ(sorted.rows, (std::vector<std::string>{"X|1|L2|1", "X|2|L1|0", "Y|1|L1|2"}));
    // The references are given back in their own order.
    EXPECT_EQ(sorted.kept, ids);
}

TEST_F(CountFilter, ADeletedGroupIsIgnoredInTheDrawingWhateverTheCaseEvenAfterCancel) {
    const cad::ObjectId x1 = reference(X, "L1");
    const cad::ObjectId y = reference(Y, "L1");
    const cad::ObjectId x2 = reference(X, "L2");
    // The first group's row is selected and deleted: its references leave the result, the other
    // group of the same block stays.
    const FilterRun run =
        runFilter({x1, y, x2}, "@dlg 890346 click 1,1\n@dlg 234 click\n@dlg cancel click\n");
    EXPECT_EQ(run.result, ui::IdCancel);
    EXPECT_EQ(run.kept, (cad::ObjectIdArray{y, x2}));
    EXPECT_EQ(run.rows, (std::vector<std::string>{"Y|1|L1|1", "X|1|L2|2"}));
    EXPECT_EQ(ignored(), cad::StringArray{"X"});

    // The next filter in the drawing shows no reference of X; an ignored name matches whatever its
    // letter case.
    cad::ObjectIdArray ids{x1, y, x2};
    testsupport::feed("@dlg ok click\n");
    EXPECT_TRUE(FilterCountBlocks(ids));
    EXPECT_EQ(ids, cad::ObjectIdArray{y});
    KQGridARX::Save(kIgnoreTable, cad::StringArray{"X", "y"});
    ids = {x1, y, x2};
    testsupport::feed("@dlg ok click\n");
    EXPECT_TRUE(FilterCountBlocks(ids));
    EXPECT_TRUE(ids.empty());
    testsupport::expectResourcesBalanced();
}

TEST_F(CountFilter, DeletingAnonymousBlocksDropsTheirGroupsWithoutIgnoringThem) {
    const cad::ObjectId u1 = reference(U1, "L1");
    const cad::ObjectId x = reference(X, "L1");
    const cad::ObjectId u2 = reference(U2, "L2");
    const cad::ObjectId u1again = reference(U1, "L2");
    const FilterRun run = runFilter({u1, x, u2, u1again}, "@dlg 236 click\n@dlg ok click\n");
    EXPECT_EQ(run.result, ui::IdOk);
    EXPECT_EQ(run.kept, cad::ObjectIdArray{x});
    EXPECT_EQ(run.rows, std::vector<std::string>{"X|1|L1|1"});
    EXPECT_TRUE(ignored().empty());
    EXPECT_TRUE(KQGridARX::getDataTableId(kIgnoreTable).isNull());
}

struct Answer {
    const char* what;
    bool withReferences;
    const char* script;
    bool result;
};

const Answer kAnswers[] = {
    {"确定 on references", true, "@dlg ok click\n", true},
    {"取消 on references", true, "@dlg cancel click\n", false},
    {"确定 on nothing", false, "@dlg ok click\n", true},
    {"取消 on nothing", false, "@dlg cancel click\n", false},
};

TEST_F(CountFilter, OkGivesBackTheKeptReferencesAndCancelLeavesTheCallersIdsAlone) {
    for (const Answer& answer : kAnswers) {
        SCOPED_TRACE(answer.what);
        const cad::ObjectIdArray given = answer.withReferences
                                             ? cad::ObjectIdArray{reference(X, "L1"), reference(Y, "L2")}
                                             : cad::ObjectIdArray{};
        // A deleted group shows that "取消" gives back nothing of what was changed.
        cad::ObjectIdArray ids = given;
        testsupport::feed(
            std::string(answer.withReferences ? "@dlg 890346 click 1,1\n@dlg 234 click\n" : "") +
            answer.script);
        EXPECT_EQ(FilterCountBlocks(ids), answer.result);
        if (answer.result && answer.withReferences)
            EXPECT_EQ(ids, cad::ObjectIdArray{given[1]});
        else
            EXPECT_EQ(ids, given);
        testsupport::expectResourcesBalanced();
        KQGridARX::Save(kIgnoreTable, KQGrid());
    }
}

} // namespace
