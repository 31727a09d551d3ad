#pragma once

// The name a save writes to. A name typed without an extension gets the one of the file type
// chosen in the save dialog, so that "trace005" is saved as "trace005.csv" and opens with a
// double click in the program meant for it.

#include <QString>

class QWidget;

// "png" for "PNG image (*.png)"; empty for a filter of no single extension ("All files (*)").
QString FilterSuffix(const QString& filter);

// path with "." + suffix added unless its file name already ends in an extension of its own: a
// dot followed by one to four ASCII letters ("notes.txt", "a.dat", "run.JSON"), which the user
// typed on purpose and may open the file by. Anything else after the last dot is part of the
// name, as in "trace.v2", "run 3.5" or "lesson.final", and gets the suffix; a name ending in a
// dot gets the suffix after that dot. Dots in the folders play no part.
QString WithDefaultSuffix(const QString& path, const QString& suffix);

// The path a save dialog's answer stands for: chosen (WithDefaultSuffix) with the suffix of the
// selected filter, or of the first of filters (";;"-separated) when the selected one has none.
QString SavePathFor(const QString& chosen, const QString& selectedFilter, const QString& filters);

// The save dialog, and the path its answer stands for (SavePathFor). The dialog asks about
// replacing the name as typed, so replacing another existing file is asked here; No returns to
// the dialog. Empty when the user cancelled.
QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName, const QString& filters);
