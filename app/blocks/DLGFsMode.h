#pragma once
// The laying-method table "管线敷设方式表": a grid row per laying method (number, code,
// description). OK stores the grid into the configuration store's laying methods and writes their
// text form into the project's "kqcfg.ini", which the store loads first; Cancel changes nothing.

#include "ui/dialog/Dialog.h"
#include "ui/dialog/DialogTemplate.h"
#include "ui/grid/Grid.h"

#include <memory>

class DLGFsMode : public ui::Dialog {
public:
    static constexpr int kTemplateId = 208;
    static constexpr int kGridFrame = 2015;
    static constexpr int kGrid = 2016;

    enum Column { Number, Code, Description, Columns };

    explicit DLGFsMode(ui::Window* parent = nullptr);
    ~DLGFsMode() override;

protected:
    bool onInitDialog() override;
    void onOK() override;

private:
    std::unique_ptr<ui::Grid> m_grid;
};

ui::DialogTemplate layingMethodDialogTemplate();
