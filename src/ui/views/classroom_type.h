#pragma once

class QFont;
class QWidget;

// Classroom view's type: read on a projector from the back of a room.
inline constexpr double kClassroomTypeScale = 1.5;

// Sets the widget's type to kClassroomTypeScale times what it inherits, or back to inheriting
// it; its children without a font of their own follow.
void SetClassroomType(QWidget& widget, bool classroom);

// A font's size in pixels where it is set so, else in points.
double TypeSize(const QFont& font);
void SetTypeSize(QFont& font, double size);
