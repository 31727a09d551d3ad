/*
 * Turns each caption into text, translated or read as UTF-8, and joins the results with no
 * separator.
 */
#include "ui/common/caption_text.h"

#include <QCoreApplication>

QString CaptionText(const std::vector<lab::Caption>& captions) {
    QString text;
    for (const lab::Caption& caption : captions) {
        const QByteArray key(caption.key.data(), static_cast<qsizetype>(caption.key.size()));
        QString piece = caption.translated ? QCoreApplication::translate(lab::kCaptionContext, key.constData())
                                           : QString::fromUtf8(key);
        // Each call fills the lowest-numbered place marker still left, so the order of args
        // matters.
        for (const std::string& arg : caption.args) piece = piece.arg(QString::fromStdString(arg));
        text += piece;
    }
    return text;
}
