/*
 * Sets up the form's controls for keyboard and screen reader use, in one pass that a dynamic
 * property on the form keeps from running twice. The controls must already exist, since their
 * pointers are used at once.
 */
#include "ui/frame/window_accessibility.h"

#include <QStringList>

#include "platform/qt/string_grid_accessible.h"
#include "ui/frame/pad_navigation.h"
#include "ui/frame/tform1.h"
#include "ui/views/learning_curve.h"
#include "ui/views/weight_map_accessible.h"

namespace {

const char* const kInstalledProperty = "windowAccessibilityInstalled";

}  // namespace

void InstallWindowAccessibility(TForm1& form) {
    if (form.property(kInstalledProperty).toBool()) return;
    form.setProperty(kInstalledProperty, true);

    InstallWeightMapAccessibility(*form.WeightMap1);

    // A buddy also takes the focus when the label's mnemonic is pressed.
    form.Label4->setBuddy(form.Edit1);
    form.Label5->setBuddy(form.Edit2);

    // List order is the pad's order, row by row: SpeedButton7 has index 6, so with five to a row
    // it sits at row 1, column 1.
    InstallPadNavigation({form.SpeedButton1,  form.SpeedButton2,  form.SpeedButton3,  form.SpeedButton4,
                          form.SpeedButton5,  form.SpeedButton6,  form.SpeedButton7,  form.SpeedButton8,
                          form.SpeedButton9,  form.SpeedButton10, form.SpeedButton11, form.SpeedButton12,
                          form.SpeedButton13, form.SpeedButton14, form.SpeedButton15, form.SpeedButton16,
                          form.SpeedButton17, form.SpeedButton18, form.SpeedButton19, form.SpeedButton20,
                          form.SpeedButton21, form.SpeedButton22, form.SpeedButton23, form.SpeedButton24,
                          form.SpeedButton25});

    form.Splitter1->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(form.LearningCurve1, form.Splitter1);

    // Starts with kFirstWeight empty entries, so that "w0" falls on the first weight column.
    QStringList names(record_field::kFirstWeight);  // after "Ep", "Pat", "Output" and "Error"
    for (int k = 0; k < kPixelCount; ++k) names.append(QStringLiteral("w%1").arg(k));
    platform::SetAccessibleColumnNames(*form.RunGrid, names);
}
