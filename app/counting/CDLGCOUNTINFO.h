#pragma once
// The dialog "统计框属性" (237) of a count frame: building, floors, zone and systems, where the
// statistics table goes (its anchor, typed or picked in the drawing, and the quadrant of the anchor
// it fills), and whether the table is redrawn at once. The building, floor and zone boxes offer the
// texts the drawing's count frames already use. OK refuses an empty building, an empty floor text
// and one outside the floor syntax, each with a message box, and keeps the dialog open.

#include "app/counting/CountFrameData.h"

#include "cad/Vocabulary.h"
#include "ui/controls/ComboBox.h"
#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"

#include <string>

class CDLGCOUNTINFO : public ui::Dialog {
public:
    static constexpr int kTemplateId = 237;
    static constexpr int kBuilding = 207;
    static constexpr int kFloor = 265;
    static constexpr int kZone = 206;
    static constexpr int kSystems = 205;
    static constexpr int kUpdateTable = 214;
    static constexpr int kAnchorX = 269;
    static constexpr int kAnchorY = 270;
    static constexpr int kPickAnchor = 271;
    // The quadrant of the anchor the table fills.
    static constexpr int kUpperLeft = 213;
    static constexpr int kUpperRight = 210;
    static constexpr int kLowerLeft = 268;
    static constexpr int kLowerRight = 211;

    // Collects the building, floor and zone texts of every count frame of the drawing.
    explicit CDLGCOUNTINFO(const CountFrameData& record);

    // The record edited, its offsets absolute (the anchor itself) while the dialog runs.
    CountFrameData m_record;
    // After OK: the state of "立即更新图例".
    bool m_updateTable = true;

protected:
    bool onInitDialog() override;
    void onOK() override;
    ui::LResult windowProc(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

private:
    // Button "点取插入点": the dialog hides while the user picks the anchor.
    void pickAnchor();
    void showAnchor();
    void takeQuadrant();

    cad::StringArray m_buildings;
    cad::StringArray m_floors;
    cad::StringArray m_zones;
    cad::StringArray m_systemsList;
    ui::ComboBox m_buildingBox{ui::Window::Deferred{}};
    ui::ComboBox m_floorBox{ui::Window::Deferred{}};
    ui::ComboBox m_zoneBox{ui::Window::Deferred{}};
    ui::ComboBox m_systemsBox{ui::Window::Deferred{}};
};

ui::DialogTemplate countInfoDialogTemplate();

// Runs the dialog on a copy of the record with the module's resources current. On OK the copy,
// its anchor made relative to the first vertex again, replaces the record, `updateTable` takes the
// check box's state and the result is true; on cancel, or for an outline without vertices (no
// dialog then), the record stays as it was and the result is false.
bool RunCountInfoDialog(CountFrameData& record, bool& updateTable);
