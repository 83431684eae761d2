#pragma once
// The cabling diagram's commands: KQGRID2PDS draws a diagram through the dialog, kqPDS2GRID writes
// the workbook a drawing carries out and shows it (a workbook not written is said and fails the
// command), kqpdsup rebuilds the frames from a workbook, and kqdrrrr and kqdwwww keep a fixed
// workbook file in the drawing and write it out again.

void kqgrid2pds();
void kqpds2grid();
void kqpdsup();
void kqdrrrr();
void kqdwwww();
