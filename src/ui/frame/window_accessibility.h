#pragma once

class TForm1;

// What the window's own controls need beyond their layout for the keyboard and for
// screen readers: the edit boxes named by their labels (as buddies), the pad as one Tab stop
// with grid keys, the splitter focusable after the other controls, the trace grid's weight
// columns named "w0" … "w24" for their headers, and the weight map's cells as a 5x5 table.
// Installing twice changes nothing.
void InstallWindowAccessibility(TForm1& form);
