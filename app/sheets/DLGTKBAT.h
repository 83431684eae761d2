#pragma once
// kqtkBat, "图框属性批量修改": chosen title-block attributes of many frames set at once. Each row is
// a tag of the first selected frame's block (not "TZINFO"), offering the values the selected frames
// hold; the rows marked for change give every selected frame their value.

#include "cad/Vocabulary.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>
#include <string>
#include <vector>

struct TKBatRow {
    std::string tag;
    std::string prompt;
    std::string value;
    bool change = false;
    // The non-empty texts the selected frames hold for the tag, in the order met.
    cad::StringArray found;
};

class DLGTKBAT : public ui::Dialog {
public:
    static constexpr int kTemplateId = 220;
    static constexpr int kGridFrame = 208;
    static constexpr int kGrid = 2200;
    enum Column { Tag, Prompt, Change, Value, Columns };

    explicit DLGTKBAT(std::vector<TKBatRow> rows);

    std::vector<TKBatRow> m_rows;

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate frameBatchDialogTemplate();

// The batch rows of the frames: the first frame's tags and prompts, with what every frame holds.
std::vector<TKBatRow> TKBatRows(const cad::ObjectIdArray& frames);
// kqtkBat's work.
void RunTKBat();
