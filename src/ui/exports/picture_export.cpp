/*
 * Takes a picture of a widget and writes it to a file or puts it on the clipboard. SavePicture
 * asks for the view and the size in a PictureDialog, then for a file name, and hands the answers
 * to WritePicture, which encodes the picture in memory and passes the bytes to SaveBytes.
 * CopyPicture uses the same dialog but needs only the image. Both read the choices from the dialog
 * after exec returns, so it has to stay alive until the picture is taken.
 */
#include "ui/exports/picture_export.h"

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSvgGenerator>

#include <utility>

#include "platform/qt/plain_text.h"
#include "ui/common/file_failure_text.h"
#include "ui/common/save_file_name.h"

namespace {

constexpr qreal kSlideRatio = 2.0;

// suffix() is the part after the last dot, so "curve.v2.SVG" counts as SVG and a name without a
// dot does not.
bool IsSvgPath(const QString& path) {
    return QFileInfo(path).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QImage PictureImage(QWidget& widget, qreal pixelRatio) {
    QImage image(widget.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    // Has to come before render, which then draws in widget coordinates: a 300 by 200 widget at
    // ratio 2 fills its 600 by 400 image. Without it the drawing would cover only the top left
    // quarter.
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage holds uninitialised pixels, so the background is filled in before the widget
    // draws.
    image.fill(widget.palette().color(widget.backgroundRole()));
    widget.render(&image);
    return image;
}

QByteArray PictureSvg(QWidget& widget, const QString& title) {
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(widget.size());
    // The view box equals the size, so one unit of the drawing is one widget pixel.
    generator.setViewBox(QRect(QPoint(0, 0), widget.size()));
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("deltapad"));
    QPainter painter(&generator);
    widget.render(&painter);
    // The generator finishes its output when painting ends, so svg is complete only after this
    // call.
    painter.end();
    return svg;
}

// The picture is encoded completely before the file is touched, so a failed encoding leaves an
// existing file at path as it was. The pixel ratio plays no part for an SVG.
std::optional<QString> WritePicture(const PictureSource& source, const QString& path, qreal pixelRatio) {
    const auto notSaved = [&](const QString& reason) {
        // The free functions use PictureDialog::tr so that their texts share the dialog's
        // translation context.
        return PictureDialog::tr("The picture was not saved to \"%1\": %2").arg(path, reason);
    };
    QByteArray bytes;
    if (IsSvgPath(path)) {
        bytes = PictureSvg(*source.widget, source.name);
    } else {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !PictureImage(*source.widget, pixelRatio).save(&buffer, "PNG")) {
            return notSaved(PictureDialog::tr("the image could not be encoded"));
        }
    }
    if (const auto reason = SaveBytes(path, bytes)) return notSaved(*reason);
    return std::nullopt;
}

// The purpose changes only the texts; saving and copying offer the same choices.
PictureDialog::PictureDialog(std::vector<PictureSource> sources, Purpose purpose, QWidget* parent)
    : QDialog(parent), sources_(std::move(sources)), sourceBox_(new QComboBox(this)), sizeBox_(new QComboBox(this)) {
    const bool save = purpose == Purpose::Save;
    setWindowTitle(save ? tr("Save picture") : tr("Copy picture"));
    setAccessibleName(windowTitle());

    // Added in the order of sources_, because Source() uses the box's index as the index into that
    // list.
    for (const PictureSource& source : sources_) sourceBox_->addItem(source.name);
    sourceBox_->setAccessibleName(tr("Picture of"));
    sourceBox_->setAccessibleDescription(tr("The part of the window the picture shows"));
    sizeBox_->addItem(tr("Screen resolution"));
    // Has to stay the second entry, as PixelRatio() takes index 1 to mean slides.
    sizeBox_->addItem(tr("Twice the resolution, for slides"));
    sizeBox_->setAccessibleName(tr("Size"));
    sizeBox_->setAccessibleDescription(save ? tr("Pixels of a PNG image; an SVG drawing scales to any size")
                                            : tr("Pixels of the image on the clipboard"));

    auto* form = new QFormLayout(this);
    auto* sourceLabel = new QLabel(tr("&Picture of:"), this);
    sourceLabel->setBuddy(sourceBox_);
    form->addRow(sourceLabel, sourceBox_);
    auto* sizeLabel = new QLabel(tr("&Size:"), this);
    sizeLabel->setBuddy(sizeBox_);
    form->addRow(sizeLabel, sizeBox_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // Alt+S belongs to the size; Enter takes the picture.
    ok->setText(save ? tr("Save…") : tr("Copy"));
    ok->setAccessibleName(save ? tr("Save") : tr("Copy"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(tr("Cancel"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

const PictureSource& PictureDialog::Source() const {
    // Needs at least one source: an empty box has index -1, which the cast turns into a huge
    // number, and at() throws.
    return sources_.at(static_cast<std::size_t>(sourceBox_->currentIndex()));
}

qreal PictureDialog::PixelRatio() const {
    return sizeBox_->currentIndex() == 1 ? kSlideRatio : Source().widget->devicePixelRatioF();
}

bool SavePicture(const std::vector<PictureSource>& sources, QWidget* parent) {
    PictureDialog dialog(sources, PictureDialog::Purpose::Save, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The view's name is suggested without an extension; GetSaveFileName adds the one of the
    // chosen file type, and WritePicture picks the format by it.
    const QString path = GetSaveFileName(parent, PictureDialog::tr("Save picture"), dialog.Source().name,
                                         PictureDialog::tr("PNG image (*.png);;SVG drawing (*.svg)"));
    if (path.isEmpty()) return false;
    const std::optional<QString> error = WritePicture(dialog.Source(), path, dialog.PixelRatio());
    if (error) platform::ShowPlainMessage(parent, QMessageBox::Warning, PictureDialog::tr("Save picture"), *error);
    // False stands for a failed save as well as for a cancel in either dialog; only the failure
    // shows a message.
    return !error;
}

bool CopyPicture(const std::vector<PictureSource>& sources, QWidget* parent) {
    PictureDialog dialog(sources, PictureDialog::Purpose::Copy, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    QGuiApplication::clipboard()->setImage(PictureImage(*dialog.Source().widget, dialog.PixelRatio()));
    return true;
}
