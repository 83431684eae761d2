#pragma once
// The frame attribute dialog "图框属性" of a double-clicked frame: its title-block values, floor and
// statistics flag. "TZINFO" and "BL", which creation writes from the sheet and scale, keep their
// values and do not show.

#include "app/sheets/CKQTKZJ.h"
#include "app/sheets/TKAttList.h"

#include "cad/ObjectId.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>

class DLGTKAtt : public ui::Dialog {
public:
    static constexpr int kTemplateId = 210;
    static constexpr int kGridFrame = 201;
    static constexpr int kStatistics = 215;
    static constexpr int kFloor = 258;
    static constexpr int kGrid = 2100;

    // Reads the frame's data (an empty record when it has none) and its attribute rows.
    explicit DLGTKAtt(cad::ObjectId frame);

    cad::ObjectId m_frame;
    CKQTKZJ m_builder;
    TKAttList m_atts;

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate frameAttributeDialogTemplate();

// The frame's dialog; on OK the frame's tags are written again with the edited floor and flag,
// then its attributes.
void EditTKAtt(cad::ObjectId frame);
