#include "entities/trays/cabletray/FCQJLineCfg.h"

#include "entities/FCHelpers.h"

#include "os/NumberText.h"

FCQJLineCfg::FCQJLineCfg()
    : QJWEIGHT(os::parseDouble(ReadSetting("300", "QJWEIGHT", kQJLineSection))),
      QJHEIGHT(os::parseDouble(ReadSetting("200", "QJHEIGHT", kQJLineSection))),
      GCBL(ReadSetting("0:1", "GCBL", kQJLineSection)) {}
