#pragma once
// kqmc: the layer, colour index, line type and line weight of one picked text, leader or cable tray
// go to each further one picked, until a pick fails.

void kqmc();
