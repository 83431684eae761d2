/*
 * Adds both counting dialogs' descriptions to Pardel's resources and returns that module for the
 * dialogs to run with.
 */
#include "entities/lines/counting/CountingDialogs.h"

#include "entities/lines/counting/FCountDLGCfg.h"
#include "entities/lines/counting/FCountDlg.h"

#include "entities/PardelResources.h"

os::ResourceModule& countingResources() {
    PardelResourcesWith(FCountDlg::kTemplateId, &countDialogTemplate);
    return PardelResourcesWith(FCountDLGCfg::kTemplateId, &configDialogTemplate);
}
