/*
 * Hands the save stamp the version, the login name and the configured web address, and takes them
 * back by setting an empty set.
 */
#include "app/core/SummaryStampTexts.h"

#include "config/KQdbDef.h"
#include "entities/lines/FCSummaryStamp.h"

#include "os/UserAccount.h"

void SupplySummaryStampTexts() {
    pardel::SetSummaryStampTexts({
        .version = KORVA_VERSION,
        .user = os::UserAccount::loginName(),
        .webAddress = KQdbDef::ini_DEFString(kDefaultWebAddress, "WEBADDRESS", "KORVA"),
    });
}

void WithdrawSummaryStampTexts() {
    pardel::SetSummaryStampTexts({});
}
