#pragma once
// The texts the application hands Pardel's save stamp: the build's version, the login name of the
// user the host runs for, and the product's web address, the setting "WEBADDRESS" of section "KORVA"
// in "KORVA.ini" (written there with its default when missing).

inline constexpr const char* kDefaultWebAddress = "https://korva.example/";

// Supplies the three texts to the stamp (read once, at the module's start-up).
void SupplySummaryStampTexts();
// Takes them back: drawings saved after the module's shut-down are stamped without them.
void WithdrawSummaryStampTexts();
