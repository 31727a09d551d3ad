#pragma once

#include <string>
#include <vector>

#include "core/lab/caption.h"
#include "core/lab/classroom_digits.h"
#include "core/lab/classroom_digits.h"
#include "core/lab/weight_map_state.h"

// What the weight map writes and says of itself, as captions (translation keys in the context
// Lab with their arguments) shown one after another. Where a text names one of the window's
// controls, the edition gives that control's caption in its own language.
namespace lab {

// How the map writes the numbers of its captions: as the place they stand in rounds them, to
// classroom view's digits, or exactly (in tips, and for a screen reader, who has no tip).
enum class MapNumbers { Rounded, Classroom, Exact };

// The map's name, and the tip that explains it; resultCaption: the window's caption above the
// test's result.
Caption WeightMapName();
Caption WeightMapTip(const std::string& resultCaption);

// A view button's caption, its name for assistive tools and its tip; testCaption: the window's
// caption of the recognition test's button.
struct ModeButtonCaptions {
    Caption caption;
    Caption name;
    Caption tip;
};
ModeButtonCaptions ModeButton(WeightMapState::Mode mode, const std::string& testCaption);

// The caption above the cells.
Caption MapCaption(const WeightMapState& map, MapNumbers numbers);
// The range of the values shown, below the cells; none without values.
std::vector<Caption> MapRange(const WeightMapState& map, MapNumbers numbers);
// The numbers beside the scale bar: its top, middle and foot for a scale of ±limit.
struct ScaleLabels {
    std::string top;
    std::string middle;
    std::string foot;
};
ScaleLabels MapScaleLabels(double limit, MapNumbers numbers);
// In classroom view the lines above and below the cells round their numbers; their tips give them
// exactly. None where a line rounds nothing.
std::vector<Caption> CaptionTip(const WeightMapState& map, bool classroom);
std::vector<Caption> RangeTip(const WeightMapState& map, bool classroom);

// Cell k: its tip (the map's own tip above the cell's value), its name for assistive tools (its
// value in full, none without one) and its description (which pixel, what value).
std::vector<Caption> CellTip(const WeightMapState& map, int k, const std::string& resultCaption);
std::string CellName(const WeightMapState& map, int k);
std::vector<Caption> CellDescription(const WeightMapState& map, int k);

// The cells read as a 5x5 table: its name and description, and its rows' and columns' headers
// (from 0).
Caption CellTableName();
Caption CellTableDescription(const WeightMapState& map);
Caption CellTableRow(int row);
Caption CellTableColumn(int column);

// What the map says to a screen reader: its caption and range with exact numbers, and the pixels
// a selected step changed.
std::vector<Caption> MapDescription(const WeightMapState& map);

}  // namespace lab
