#pragma once

// Assistive tools read the weight map's 25 cells as a 5x5 table (QAccessibleTableInterface),
// the map's first child before its view buttons. A cell's name is the value it shows now in the
// program's number text (a weight of the run or of a selected trace row, weight × pixel or a
// limit weight, as the map's view is), its description says which pixel it belongs to, what the
// value is and whether the selected row's step changed it; its rectangle is the cell on screen.
// Values are read when a tool asks, so a run that repaints the map sends no events.

class WeightMap;

// Registers the map's accessible interface with Qt's accessibility and gives it to map, whose
// plain interface Qt may have made already while the map was being built. Calling it again
// changes nothing.
void InstallWeightMapAccessibility(WeightMap& map);
