#pragma once

// "Save picture…" and "Copy picture": a view of the window (the learning curve, the weight map,
// the rate view or the whole window) as a PNG image, at the screen's resolution or at twice it
// for slides, or as an SVG drawing; or on the clipboard.

#include <QDialog>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

class QComboBox;

// A view the user can take a picture of, by the name the dialog shows.
struct PictureSource {
    QString name;
    QWidget* widget = nullptr;
};

// The widget as drawn, pixelRatio image pixels per widget pixel.
QImage PictureImage(QWidget& widget, qreal pixelRatio);
// The widget as an SVG drawing of its size (in widget pixels), titled title.
QByteArray PictureSvg(QWidget& widget, const QString& title);
// An SVG drawing when path ends in ".svg" (in any case), otherwise a PNG image; written through a
// temporary file that replaces path only when complete. Returns why it failed, if it did.
std::optional<QString> WritePicture(const PictureSource& source, const QString& path, qreal pixelRatio);

// Asks what to take and at which size.
class PictureDialog : public QDialog {
    Q_OBJECT

public:
    enum class Purpose { Save, Copy };

    PictureDialog(std::vector<PictureSource> sources, Purpose purpose, QWidget* parent = nullptr);

    const PictureSource& Source() const;
    // The screen's pixel ratio of the chosen view, or 2 for slides.
    qreal PixelRatio() const;

    QComboBox* SourceBox() const noexcept { return sourceBox_; }
    QComboBox* SizeBox() const noexcept { return sizeBox_; }

private:
    std::vector<PictureSource> sources_;
    QComboBox* sourceBox_;
    QComboBox* sizeBox_;
};

// The whole exchange of File > Save picture…: the dialog, the file name, the file; a message
// says why a picture could not be saved. True when one was.
bool SavePicture(const std::vector<PictureSource>& sources, QWidget* parent);
// File > Copy picture: the dialog, then the image on the clipboard. True when copied.
bool CopyPicture(const std::vector<PictureSource>& sources, QWidget* parent);
