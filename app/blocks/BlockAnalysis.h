#pragma once
// The block analysis: every block of the working drawing that has references and is not ignored,
// shown in the dialog "图块分析", where the designer gives each the name of the block it is to be
// counted as (and replaced by), a layer, or leaves it out of later analyses.

class DLGBKFX;

// Fills the dialog's entries: each named block of the working drawing that has references and is
// not in the dialog's ignore list (letter case ignored), in table order.
void CollectBlockAnalysis(DLGBKFX& dialog);

// Closes the Properties palette, and with askFirst asks first (Yes regenerates the preview icons);
// then shows the analysis of the blocks that have references and, after OK, replaces the blocks
// as their statistic names say. Nothing shows when no block is left to analyse. When the user
// empties the ignore table, a fresh analysis follows the cancelled one.
void RunBlockAnalysis(bool askFirst);

// Commands FCMOutBmp and zblkfc: RunBlockAnalysis asking first.
void FCMOutBmp();
